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

// Every track of the artists [first, last) whose subject satisfies the
// expression, handed to `add` in catalogue order.
template <typename Add>
void SearchArtists(const TSearchEngine& engine, const TArtist* first, const TArtist* last, Add&& add) {
    const TSearchForm& form = engine.Form();
    if (form.Patterns().empty()) { // only empty phrases, if any: the same value for every track
        if (!form.Base()) return;
        for (const TArtist* artist = first; artist != last; ++artist)
            for (const TCD& disc : artist->CDs)
                for (std::size_t i = 0; i < disc.Tracks.size(); ++i)
                    add(TSearchResult{artist, &disc, i});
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
    for (TDiscWalk walk(first, last); !walk.AtEnd(); walk.Next()) {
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

std::int64_t TrackEntries(const TArtist& artist) {
    std::int64_t entries = 0;
    for (const TCD& disc : artist.CDs)
        entries += static_cast<std::int64_t>(disc.Tracks.size());
    return entries;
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
    const std::vector<TArtist>& artists = catalogue.Artists;
    std::int64_t total = 0;
    for (const TArtist& artist : artists)
        total += TrackEntries(artist);
    threads =
        static_cast<unsigned>(std::clamp<std::int64_t>(total / TracksPerThread, 1, std::max(threads, 1u)));

    std::int64_t count = 0;
    if (threads == 1) {
        SearchArtists(engine, artists.data(), artists.data() + artists.size(),
                      [&](const TSearchResult& result) {
                          results.AddResult(result);
                          ++count;
                      });
        return count;
    }

    // Runs of artists with about equal track counts, each a contiguous part
    // of the catalogue's order.
    const std::int64_t runs = std::int64_t{threads} * RunsPerThread;
    std::vector<std::size_t> bounds{0};
    std::int64_t seen = 0;
    for (std::size_t a = 0; a < artists.size(); ++a) {
        seen += TrackEntries(artists[a]);
        if (seen * runs >= total * static_cast<std::int64_t>(bounds.size()) && a + 1 < artists.size())
            bounds.push_back(a + 1);
    }
    bounds.push_back(artists.size());

    // Each run's results in pieces of a fixed size, not one array that grows:
    // a growing array moves its results each time and, once large, maps
    // fresh memory and unmaps the old, which holds up the other threads'
    // page faults.
    const std::size_t runCount = bounds.size() - 1;
    std::vector<std::vector<std::vector<TSearchResult>>> found(runCount);
    platform::RunOnThreads(threads, runCount, [&](std::size_t run) {
        std::vector<std::vector<TSearchResult>>& pieces = found[run];
        SearchArtists(engine, artists.data() + bounds[run], artists.data() + bounds[run + 1],
                      [&pieces](const TSearchResult& result) {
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
