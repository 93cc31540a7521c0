// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The search over the catalogue and the command line's search command.
#include "search/SearchTracks.h"
#include "cli/Cli.h"
#include "db/FOLIODB.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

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
    found = db.SearchTracks(expression, lines);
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

    run = RunSearch(db, {"search", "\xE9"}); // not UTF-8
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out, "");

    run = RunSearch(db, {"search"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tunefolio-cli: search: missing expression\nTry 'tunefolio-cli --help'.\n");
}

} // namespace
