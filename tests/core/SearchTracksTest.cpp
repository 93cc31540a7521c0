// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The search over the catalogue and the command line's search command.
#include "search/SearchTracks.h"
#include "cli/Cli.h"
#include "db/FOLIODB.h"
#include "search/SearchThreads.h"
#include "search/TSearchEngine.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::CatalogueOf;
using Lines = std::vector<std::string>;

// Artists come out as "", "abba", "Zed" (lower-cased order); the second
// "Last" disc gives lines equal to the first one's.
const char* const Collection = "[1]\r\nartist=Zed\r\ntitle=Last\r\nnumtracks=1\r\n0=Omega\r\n"
                               "[2]\r\nartist=abba\r\ntitle=First Disc\r\nnumtracks=3\r\n"
                               "0=Alpha Beta\r\n2=Gamma: Delta\r\n"
                               "[3]\r\ntitle=Nameless\r\nnumtracks=1\r\n0=Solo\r\n"
                               "[4]\r\nartist=Zed\r\ntitle=Empty Tracks\r\n"
                               "[5]\r\nartist=Zed\r\ntitle=Last\r\nnumtracks=2\r\n0=Omega\r\n1=Caf\xE9\r\n";

struct TRecordedLines final : TSearchTarget {
    Lines Got;
    void AddResult(const TSearchResult& result) override { Got.push_back(SearchResultLine(result)); }
};

Lines Search(const FOLIODB& db, std::string_view expression, std::int64_t& found) {
    TRecordedLines lines;
    found = SearchTracks(db, expression, lines);
    return lines.Got;
}

TEST(SearchTracks, EveryTrackEntryInCatalogueOrder) {
    const auto db = CatalogueOf(Collection);
    std::int64_t found = 0;
    const Lines all = Search(*db, "  ", found);
    EXPECT_EQ(all, (Lines{": Nameless: Solo", "abba: First Disc: Alpha Beta",
                          "abba: First Disc: ", "abba: First Disc: Gamma: Delta", "Zed: Last: Omega",
                          "Zed: Last: Omega", "Zed: Last: Caf\xE9"}));
    EXPECT_EQ(found, 7);
    EXPECT_GT(found, db->TrackCount); // the empty entry counts here, not there
}

TEST(SearchTracks, WhatTheSubjectHolds) {
    const auto db = CatalogueOf(Collection);
    const struct {
        const char* Expression;
        Lines Expected;
    } cases[] = {
        {"\"disc alpha\"", {"abba: First Disc: Alpha Beta"}},             // across title and track
        {":", {"abba: First Disc: Gamma: Delta"}},                        // never the separators
        {"\"first disc \" !alpha !gamma", {"abba: First Disc: "}},        // an empty track ends in a space
        {"\" nameless solo\"", {": Nameless: Solo"}},                     // an empty artist begins with one
        {"\"zed last omega\"", {"Zed: Last: Omega", "Zed: Last: Omega"}}, // equal tracks, equal lines
        {"CAF\xC9", {"Zed: Last: Caf\xE9"}},                              // case ignored, stored case shown
        {"tracks", {}},                                                   // a disc without track entries
        {"last | solo", {": Nameless: Solo", "Zed: Last: Omega", "Zed: Last: Omega", "Zed: Last: Caf\xE9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expression);
        std::int64_t found = -2;
        EXPECT_EQ(Search(*db, c.Expression, found), c.Expected);
        EXPECT_EQ(found, static_cast<std::int64_t>(c.Expected.size()));
    }
}

TEST(SearchTracks, NothingRunsFromOneTrackOrDiscIntoTheNext) {
    // Each track's subject is its own: what the last track or disc ended with
    // never joins the next one's text.
    const auto db = CatalogueOf("[1]\r\nartist=p\r\ntitle=t\r\nnumtracks=3\r\n0=ab\r\n1=cd\r\n2=x ab\r\n"
                                "[2]\r\nartist=q\r\ntitle=u\r\nnumtracks=1\r\n0=ef\r\n");
    const struct {
        const char* Expression;
        Lines Expected;
    } cases[] = {
        {"abcd", {}},
        {"\"ab cd\"", {}},
        {"\"dq\" | \"d q\" | \"abq\" | \"ab q\"", {}},
        {"\"t ab\"", {"p: t: ab"}},      // title into track
        {"\"p t x a\"", {"p: t: x ab"}}, // artist to track
        {"\"t x\" | \"u ef\"", {"p: t: x ab", "q: u: ef"}},
        {"ab !\"t ab\"", {"p: t: x ab"}},
        {"!ab", {"p: t: cd", "q: u: ef"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expression);
        std::int64_t found = -2;
        EXPECT_EQ(Search(*db, c.Expression, found), c.Expected);
        EXPECT_EQ(found, static_cast<std::int64_t>(c.Expected.size()));
    }
}

TEST(SearchTracks, ABadExpressionAddsNothing) {
    const auto db = CatalogueOf(Collection);
    const auto empty = CatalogueOf("");
    for (const FOLIODB* catalogue : {db.get(), empty.get()}) {
        std::int64_t found = 0;
        EXPECT_TRUE(Search(*catalogue, "omega &", found).empty());
        EXPECT_EQ(found, -1);
    }
    std::int64_t found = -2;
    EXPECT_TRUE(Search(*empty, "", found).empty());
    EXPECT_EQ(found, 0);
}

// Enough tracks for several threads and for the search's look-ahead: 6,000
// discs of 12 slots, artists of one to forty discs and one of a quarter of
// them (longer than a thread's part), names made of a few words; some discs
// without tracks, some with only every third slot named (the last one
// empty), some a second section of a name already seen.
std::string ManyDiscs() {
    const char* const words[] = {"love", "Heart", "night", "a", "b c", "d", "caf\xE9", "CAF\xC9", "e"};
    std::string file;
    unsigned state = 1;
    const auto pick = [&] {
        state = state * 1103515245u + 12345u;
        return words[(state >> 16) % std::size(words)];
    };
    for (int disc = 0; disc < 6000; ++disc) {
        const int section = disc % 50 == 49 ? disc - 17 : disc;
        const std::string artist =
            disc % 4 == 2 ? std::string("Big d")
                          : std::string(pick()) + " " + std::to_string(disc % 997 % (1 + disc % 40));
        file += "[" + std::to_string(section) + "]\r\nartist=" + artist + "\r\ntitle=" + pick() + " " +
                pick() + "\r\n";
        if (disc % 13 == 5) continue;
        file += "numtracks=12\r\n";
        for (int track = 0; track < 12; ++track)
            if (disc % 7 != 3 || track % 3 == 1)
                file += std::to_string(track) + "=" + pick() + " " + pick() + "\r\n";
    }
    return file;
}

struct TResults : TSearchTarget {
    std::vector<TSearchResult> Got;
    void AddResult(const TSearchResult& result) override { Got.push_back(result); }
};

// A target that takes the results of several threads in runs, as the
// viewer's list does: told their number before the first run.
struct TResultRuns final : TResults {
    std::size_t Expected = 0;
    void ExpectResults(std::size_t count) override {
        EXPECT_TRUE(Got.empty());
        Expected = count;
    }
    void AddResults(std::span<const TSearchResult> results) override {
        Got.insert(Got.end(), results.begin(), results.end());
        EXPECT_LE(Got.size(), Expected);
    }
};

// Every track whose subject the engine finds true, tested one by one in
// catalogue order.
std::vector<TSearchResult> PlainReading(const FOLIODB& db, std::string_view expression) {
    TSearchEngine engine(expression, db.CodePage());
    std::vector<TSearchResult> found;
    for (const TArtist& artist : db.Artists)
        for (const TCD& disc : artist.CDs)
            for (std::size_t i = 0; i < disc.Tracks.size(); ++i)
                if (engine.Evaluate(std::string(artist.Name) + " " + std::string(disc.Title()) + " " +
                                    std::string(disc.Tracks[i])))
                    found.push_back({&artist, &disc, i});
    return found;
}

// On one thread or several, and lower-casing each text first or byte by
// byte in the matcher: the same results in the same order as the plain
// reading.
TEST(SearchTracks, EveryWayOfSearchingFindsTheSame) {
    const auto db = CatalogueOf(ManyDiscs());
    for (const char* expression :
         {"", "love", "caf\xC9 | \"t b\"", "!e", "(a | \"b c\") !d love", "\"\"", "!\"\"", "zzz", "(bad"}) {
        SCOPED_TRACE(expression);
        TResults alone;
        const std::int64_t count = SearchTracksOn(*db, expression, alone, 1);
        {
            const std::vector<TSearchResult> plain = PlainReading(*db, expression);
            ASSERT_EQ(alone.Got.size(), plain.size());
            for (std::size_t i = 0; i < plain.size(); ++i) {
                ASSERT_EQ(alone.Got[i].Artist, plain[i].Artist) << "result " << i;
                ASSERT_EQ(alone.Got[i].Disc, plain[i].Disc) << "result " << i;
                ASSERT_EQ(alone.Got[i].Track, plain[i].Track) << "result " << i;
            }
        }
        const auto same = [&](const TResults& other, const char* how) {
            ASSERT_EQ(other.Got.size(), alone.Got.size()) << how;
            for (std::size_t i = 0; i < alone.Got.size(); ++i) {
                ASSERT_EQ(other.Got[i].Disc, alone.Got[i].Disc) << how << ", result " << i;
                ASSERT_EQ(other.Got[i].Track, alone.Got[i].Track) << how << ", result " << i;
            }
        };
        for (const unsigned threads : {2u, 3u, 8u}) {
            TResults shared;
            EXPECT_EQ(SearchTracksOn(*db, expression, shared, threads), count);
            same(shared, "threads");
            TResultRuns runs;
            EXPECT_EQ(SearchTracksOn(*db, expression, runs, threads), count);
            same(runs, "threads, in runs");
        }
        const TSearchEngine lowerFirst(expression, db->CodePage(), nullptr);
        ASSERT_FALSE(lowerFirst.MatchesAnyCase());
        ASSERT_EQ(lowerFirst.IsValid(), count >= 0);
        if (count < 0) continue;
        EXPECT_EQ(count, static_cast<std::int64_t>(alone.Got.size()));
        for (const unsigned threads : {1u, 2u}) {
            TResults lowered;
            EXPECT_EQ(SearchTracksOn(*db, lowerFirst, lowered, threads), count);
            same(lowered, "lower-cased first");
        }
    }
}

struct TCliRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

TCliRun RunSearch(const std::string& db, std::vector<std::string> args) {
    args.insert(args.begin(), {"--db", db});
    std::ostringstream out;
    std::ostringstream err;
    TCliRun run;
    run.Exit = RunCli(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

TEST(SearchCommand, LinesOnStdoutCountOnStderr) {
    testing_support::TTempDir dir;
    const std::string db = dir.Write("cdplayer.ini", Collection).string();

    TCliRun run = RunSearch(db, {"search", "caf\xC3\xA9 | solo"}); // UTF-8 in, UTF-8 out
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Out, ": Nameless: Solo\nZed: Last: Caf\xC3\xA9\n");
    EXPECT_EQ(run.Err, "Found: 2\n");

    run = RunSearch(db, {"--raw", "search", "\xE9"}); // stored bytes both ways
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Out, "Zed: Last: Caf\xE9\n");
    EXPECT_EQ(run.Err, "Found: 1\n");

    run = RunSearch(db, {"search", "nothing here"});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "Found: 0\n");
}

TEST(SearchCommand, Failures) {
    testing_support::TTempDir dir;
    const std::string db = dir.Write("cdplayer.ini", Collection).string();

    TCliRun run = RunSearch(db, {"search", "(omega"});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "Error: could not parse search string\n");

    run = RunSearch(db, {"search", "\xE9"}); // not UTF-8: a usage error
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Out, "");

    run = RunSearch(db, {"search"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tunefolio-cli: search: missing expression\nTry 'tunefolio-cli --help'.\n");
}

} // namespace
