// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Figures of a catalogue for its owner: what the summary counts and what it
// does not (live discs, discs without title or artist, repeated IDs, empty
// track names), the artists with the most discs and with the most tracks,
// and the longest discs. A track is a non-empty name, as the summary counts
// them; a disc's length is its number of tracks. Each list is the first N by
// its figure, largest first, ties in catalogue order.
#include "db/FOLIODB.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TCatalogueStats {
    std::int64_t Discs = 0, Tracks = 0, Artists = 0, Singles = 0, Live = 0;
    std::int64_t WithoutTitle = 0, WithoutArtist = 0;
    // Discs whose ID (section name) an earlier disc has.
    std::int64_t RepeatedIds = 0;
    // Track slots (1..numtracks) whose name is empty.
    std::int64_t EmptyTrackNames = 0;

    struct TArtistFigure {
        const TArtist* Artist;
        std::int64_t Count;
    };
    struct TDiscFigure {
        const TArtist* Artist;
        const TCD* Disc;
        std::int64_t Tracks;
    };
    std::vector<TArtistFigure> MostDiscs, MostTracks;
    std::vector<TDiscFigure> LongestDiscs;
};

// One pass over the catalogue; each list holds at most `top` entries.
TCatalogueStats CatalogueStats(const FOLIODB& catalogue, std::size_t top);
