// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The load's step 5 (db/FOLIODB.h): the joined records put where the catalogue keeps
// them. The artists in the list's order (lower-cased name ascending; among
// names equal once lower-cased, the most recently created first), which is
// what inserting each new artist by a walk from the back would have given,
// without the quadratic walk; each artist's discs in file order.
#include "db/CatalogueRecords.h"
#include "db/LoadJoin.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TPlacedCounts {
    std::size_t Tracks = 0; // track names that are not empty
    std::size_t Singles = 0;
};

// Fills `artists` (their names and discs) and `discOrder`, which their disc
// lists view, with `discs` (joined.DiscTable, kept by the caller) the table
// of the records' blocks.
TPlacedCounts PlaceArtists(const TJoined& joined, const platform::TCodePage& page, const TCD* const* discs,
                           std::vector<std::uint32_t>& discOrder, std::vector<TArtist>& artists);
