// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/SearchTracks.h"
#include "db/FOLIODB.h"
#include "platform/CharLower.h"
#include "platform/RunOnThreads.h"
#include "platform/ThreadCount.h"
#include "search/SearchThreads.h"
#include "search/TDiscWalk.h"
#include "search/TSearchEngine.h"

#include <algorithm>
#include <string>
#include <vector>

std::string SearchResultLine(const TSearchResult& result) {
    const std::string_view track = result.Disc->Tracks[result.Track];
    std::string line;
    line.reserve(result.Artist->Name.size() + result.Disc->Title().size() + track.size() + 4);
    line.append(result.Artist->Name).append(": ").append(result.Disc->Title()).append(": ").append(track);
    return line;
}

std::int64_t SearchTracks(const FOLIODB& catalogue, std::string_view expression, TSearchTarget& results) {
    return SearchTracksOn(catalogue, expression, results, platform::DefaultThreads());
}

namespace {

// A thread is worth starting for this many tracks.
constexpr std::int64_t TracksPerThread = 16384;
// Runs a thread: enough that one slow run does not hold the others up.
constexpr unsigned RunsPerThread = 8;
// A piece of a run's results: below the size the allocator maps on its own.
constexpr std::size_t ResultsPerPiece = 4096;

// Every track of the discs [from, to) whose subject satisfies the
// expression, handed to `add` in catalogue order.
template <typename Add>
void SearchDiscs(const TSearchEngine& engine, TDiscPlace from, TDiscPlace to, const TArtist* end, Add&& add) {
    const TSearchForm& form = engine.Form();
    if (form.Patterns().empty()) { // only empty phrases, if any: the same value for every track
        if (!form.Base()) return;
        for (TDiscWalk walk(from, to, end); !walk.AtEnd(); walk.Next())
            for (std::size_t i = 0; i < walk.Disc().Tracks.size(); ++i)
                add(TSearchResult{&walk.Artist(), &walk.Disc(), i});
        return;
    }
    // "artist title " is matched once a disc; each track name from the
    // state after it, which also finds the terms that run across the join.
    // Where the matcher does not lower-case as it goes, the texts are
    // lower-cased into reused buffers first, each on its own, as the
    // character rule counts each one's characters from its first byte.
    TSubjectTester tester(form, engine.Matcher(), &engine.CharacterStarts());
    const platform::TCodePage& page = engine.CodePage();
    const bool asTheyAre = engine.MatchesAnyCase();
    std::string artistName;
    std::string title;
    std::string track;
    const auto lowered = [&page](std::string_view text, std::string& buffer) {
        buffer.resize(text.size());
        platform::AnsiLowerCopy(page, text, buffer.data());
        return std::string_view(buffer);
    };
    const TArtist* named = nullptr;
    std::string_view name;
    for (TDiscWalk walk(from, to, end); !walk.AtEnd(); walk.Next()) {
        const TArtist& artist = walk.Artist();
        if (&artist != named) {
            named = &artist;
            name = asTheyAre ? std::string_view(artist.Name) : lowered(artist.Name, artistName);
        }
        const TCD& disc = walk.Disc();
        if (disc.Tracks.empty()) continue;
        const std::string_view pieces[] = {name, " ", asTheyAre ? disc.Title() : lowered(disc.Title(), title),
                                           " "};
        tester.StartPrefix(pieces);
        for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
            const std::string_view stored = disc.Tracks[i];
            if (tester.TestRest(asTheyAre ? stored : lowered(stored, track)))
                add(TSearchResult{&artist, &disc, i});
        }
    }
}

} // namespace

std::int64_t SearchTracksOn(const FOLIODB& catalogue, std::string_view expression, TSearchTarget& results,
                            unsigned threads) {
    const TSearchEngine engine(expression, catalogue.CodePage());
    if (!engine.IsValid()) return -1;
    return SearchTracksOn(catalogue, engine, results, threads);
}

std::int64_t SearchTracksOn(const FOLIODB& catalogue, const TSearchEngine& engine, TSearchTarget& results,
                            unsigned threads) {
    const TArtist* const first = catalogue.Artists.data();
    const TArtist* const end = first + catalogue.Artists.size();
    const TDiscPlace start = TDiscPlace::Normal(first, 0, end);
    const TDiscPlace finish{end, 0};
    // The catalogue's counts, not the discs' own: reading every disc to
    // count its tracks would cost a wait on memory a disc before any work.
    threads = static_cast<unsigned>(
        std::clamp<std::int64_t>(catalogue.TrackCount / TracksPerThread, 1, std::max(threads, 1u)));

    std::int64_t count = 0;
    if (threads == 1) {
        SearchDiscs(engine, start, finish, end, [&](const TSearchResult& result) {
            results.AddResult(result);
            ++count;
        });
        return count;
    }

    // Runs of about equal numbers of discs, each a contiguous part of the
    // catalogue's order; a run may begin and end inside an artist, so that a
    // few artists of many discs still keep every thread busy.
    const std::size_t runs = std::size_t{threads} * RunsPerThread;
    std::size_t discs = 0;
    for (const TArtist* artist = first; artist != end; ++artist)
        discs += artist->CDs.size();
    std::vector<TDiscPlace> bounds{start};
    const TArtist* artist = first;
    std::size_t before = 0; // the discs of the artists before `artist`
    for (std::size_t run = 1; run < runs; ++run) {
        const std::size_t at = discs * run / runs;
        for (; artist != end && before + artist->CDs.size() <= at; ++artist)
            before += artist->CDs.size();
        const TDiscPlace place = TDiscPlace::Normal(artist, at - before, end);
        if (place != bounds.back()) bounds.push_back(place);
    }
    if (finish != bounds.back()) bounds.push_back(finish);

    // Each run's results in pieces of a fixed size, not one array that grows:
    // a growing array moves its results each time and, once large, maps
    // fresh memory and unmaps the old, which holds up the other threads'
    // page faults.
    const std::size_t runCount = bounds.size() - 1;
    std::vector<std::vector<std::vector<TSearchResult>>> found(runCount);
    platform::RunOnThreads(threads, runCount, [&](std::size_t run) {
        std::vector<std::vector<TSearchResult>>& pieces = found[run];
        SearchDiscs(engine, bounds[run], bounds[run + 1], end, [&pieces](const TSearchResult& result) {
            if (pieces.empty() || pieces.back().size() == ResultsPerPiece)
                pieces.emplace_back().reserve(ResultsPerPiece);
            pieces.back().push_back(result);
        });
    });
    std::size_t all = 0;
    for (const std::vector<std::vector<TSearchResult>>& run : found)
        for (const std::vector<TSearchResult>& piece : run)
            all += piece.size();
    results.ExpectResults(all);
    for (std::vector<std::vector<TSearchResult>>& run : found) {
        for (const std::vector<TSearchResult>& piece : run) {
            results.AddResults(piece);
            count += static_cast<std::int64_t>(piece.size());
        }
        run = {};
    }
    return count;
}
