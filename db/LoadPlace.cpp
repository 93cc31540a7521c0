// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/LoadPlace.h"

#include "platform/CompareText.h"

#include <algorithm>
#include <numeric>

// Sorts the joined artists and groups the sections' records by artist with a counting sort, so
// that each artist's discs form one contiguous run of discOrder. Tracks and singles are counted
// per section, so a record that two sections share counts twice.
TPlacedCounts PlaceArtists(const TJoined& joined, const platform::TCodePage& page, const TCD* const* discs,
                           std::vector<std::uint32_t>& discOrder, std::vector<TArtist>& artists) {
    const std::vector<std::string_view>& created = joined.Artists;
    struct TPlace {
        TArtistSortKey Key;
        std::uint32_t Created = 0;
    };
    std::vector<TPlace> order(created.size());
    for (std::size_t a = 0; a < created.size(); ++a)
        order[a] = {joined.ArtistKeys[a], static_cast<std::uint32_t>(a)};
    // Names are compared only when their keys are equal. Of names that compare equal, the one
    // created later comes first, which leaves no ties for the unstable sort.
    std::sort(order.begin(), order.end(), [&](const TPlace& a, const TPlace& b) {
        if (!(a.Key == b.Key)) return a.Key < b.Key;
        const int c = platform::CompareIgnoreCase(page, created[a.Created], created[b.Created]);
        return c != 0 ? c < 0 : a.Created > b.Created;
    });
    std::vector<std::uint32_t> rank(created.size());
    for (std::uint32_t r = 0; r < order.size(); ++r)
        rank[order[r].Created] = r;

    // Each artist's discs in file order: counted, then placed.
    TPlacedCounts counts;
    std::vector<std::size_t> start(created.size() + 1, 0);
    for (const std::uint32_t record : joined.SectionRecord) {
        // Counted one place up, so that the running sums below become starts: 2, 0 and 3 discs
        // give 0, 2, 2, 5.
        ++start[rank[joined.RecordArtist[record]] + 1];
        const TCD& disc = discs[record >> RecordBlockShift][record & (RecordBlockSize - 1)];
        counts.Tracks += disc.Tracks.NonEmpty();
        if (disc.Single) ++counts.Singles;
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    discOrder.resize(joined.SectionRecord.size());
    // A copy to advance, since start itself still bounds each artist's run below.
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (const std::uint32_t record : joined.SectionRecord)
        discOrder[next[rank[joined.RecordArtist[record]]]++] = record;

    artists.resize(created.size());
    for (std::uint32_t r = 0; r < order.size(); ++r) {
        TArtist& artist = artists[r];
        artist.Name = created[order[r].Created];
        artist.CDs = TDiscList<TCD>(discOrder.data() + start[r], start[r + 1] - start[r], discs);
    }
    return counts;
}
