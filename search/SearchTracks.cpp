// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/SearchTracks.h"
#include "db/FOLIODB.h"
#include "platform/CharLower.h"
#include "search/TSearchEngine.h"

std::string SearchResultLine(const TSearchResult& result) {
    const std::string_view track = result.Disc->Tracks[result.Track];
    std::string line;
    line.reserve(result.Artist->Name.size() + result.Disc->Title.size() + track.size() + 4);
    line.append(result.Artist->Name).append(": ").append(result.Disc->Title).append(": ").append(track);
    return line;
}

std::int64_t FOLIODB::SearchTracks(std::string_view expression, TSearchTarget& results) const {
    const TSearchEngine engine(expression);
    if (!engine.IsValid()) return -1;
    const TSearchForm& form = engine.Form();
    std::int64_t count = 0;
    if (form.Patterns().empty()) { // only empty phrases, if any: the same value for every track
        if (!form.Base()) return 0;
        for (const TArtist& artist : Artists)
            for (const TCD& disc : artist.CDs)
                for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
                    results.AddResult({&artist, &disc, i});
                    ++count;
                }
        return count;
    }
    // "artist title " is lower-cased and matched once a disc; each track
    // name is lower-cased into a reused buffer and matched from the state
    // after it, which also finds the terms that run across the join.
    TSubjectTester tester(form, engine.Matcher());
    std::string prefix;
    std::string track;
    for (const TArtist& artist : Artists)
        for (const TCD& disc : artist.CDs) {
            if (disc.Tracks.empty()) continue;
            prefix.assign(artist.Name).append(1, ' ').append(disc.Title).append(1, ' ');
            platform::CharLowerBuffA(prefix.data(), prefix.size());
            tester.StartPrefix(prefix);
            for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
                const std::string_view name = disc.Tracks[i];
                track.resize(name.size());
                platform::AnsiLowerCopy(name, track.data());
                if (tester.TestRest(track)) {
                    results.AddResult({&artist, &disc, i});
                    ++count;
                }
            }
        }
    return count;
}
