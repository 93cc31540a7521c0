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
    TSearchEngine engine(expression, CodePage());
    if (!engine.IsValid()) return -1;
    std::int64_t count = 0;
    // "artist title " is written and lower-cased once a disc, each track
    // after it, into a buffer that is reused: the search allocates next to
    // nothing, and the engine need not lower-case the subject again.
    std::string subject;
    for (const TArtist& artist : Artists)
        for (const TCD& disc : artist.CDs) {
            subject.assign(artist.Name).append(1, ' ').append(disc.Title).append(1, ' ');
            platform::CharLowerBuffA(CodePage(), subject.data(), subject.size());
            const std::size_t prefix = subject.size();
            for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
                const std::string_view track = disc.Tracks[i];
                subject.resize(prefix + track.size());
                platform::AnsiLowerCopy(CodePage(), track, subject.data() + prefix);
                if (engine.EvaluateLowered(subject)) {
                    results.AddResult({&artist, &disc, i});
                    ++count;
                }
            }
        }
    return count;
}
