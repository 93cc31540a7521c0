// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/CatalogueStats.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

// The first `top` of `all` by Count, largest first; `all` is in catalogue
// order, and a tie keeps it (the index breaks it, so the order is total).
template <class TFigure, class TCount>
std::vector<TFigure> Largest(std::vector<TFigure> all, std::size_t top, TCount count) {
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const std::size_t kept = std::min(top, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          const auto left = count(all[a]), right = count(all[b]);
                          return left != right ? left > right : a < b;
                      });
    std::vector<TFigure> largest;
    largest.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        largest.push_back(all[order[i]]);
    return largest;
}

} // namespace

TCatalogueStats CatalogueStats(const FOLIODB& catalogue, std::size_t top) {
    TCatalogueStats stats;
    stats.Artists = static_cast<std::int64_t>(catalogue.Artists.size());
    std::vector<TCatalogueStats::TArtistFigure> discs, tracks;
    std::vector<TCatalogueStats::TDiscFigure> lengths;
    discs.reserve(catalogue.Artists.size());
    tracks.reserve(catalogue.Artists.size());
    std::unordered_set<std::string_view> ids;
    ids.reserve(static_cast<std::size_t>(std::max(catalogue.DiscCount, 0)));
    for (const TArtist& artist : catalogue.Artists) {
        std::int64_t artistTracks = 0;
        for (const TCD& disc : artist.CDs) {
            ++stats.Discs;
            stats.Singles += disc.Single ? 1 : 0;
            stats.Live += disc.Live ? 1 : 0;
            stats.WithoutTitle += disc.Title().empty() ? 1 : 0;
            stats.WithoutArtist += artist.Name.empty() ? 1 : 0;
            if (!ids.insert(disc.Section()).second) ++stats.RepeatedIds;
            std::int64_t named = 0;
            for (const std::string_view name : disc.Tracks)
                named += name.empty() ? 0 : 1;
            stats.EmptyTrackNames += static_cast<std::int64_t>(disc.Tracks.size()) - named;
            artistTracks += named;
            if (top > 0) lengths.push_back({&artist, &disc, named});
        }
        stats.Tracks += artistTracks;
        discs.push_back({&artist, static_cast<std::int64_t>(artist.CDs.size())});
        tracks.push_back({&artist, artistTracks});
    }
    const auto count = [](const TCatalogueStats::TArtistFigure& figure) { return figure.Count; };
    stats.MostDiscs = Largest(std::move(discs), top, count);
    stats.MostTracks = Largest(std::move(tracks), top, count);
    stats.LongestDiscs = Largest(std::move(lengths), top,
                                 [](const TCatalogueStats::TDiscFigure& figure) { return figure.Tracks; });
    return stats;
}
