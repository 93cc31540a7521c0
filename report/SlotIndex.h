// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The track slots of the catalogue, or of one artist, numbered in catalogue
// order (the export's records, report/ExportRecords.h: every slot of a
// disc, one for a disc without slots), so that a run of them can be walked
// from any number on: a block of records on any of the threads. Made on all
// threads, eight bytes a disc: a disc's record is far from the next one in
// memory, and looking them all up on one thread costs more than writing
// their records on many.
#include "db/FOLIODB.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class TSlotIndex {
  public:
    // Every artist of the catalogue, or only `artist` when given.
    TSlotIndex(const FOLIODB& catalogue, const TArtist* artist);

    std::uint64_t Slots() const { return FirstSlot.back(); }

    // Hands slots first .. first + count - 1 (those there are) to
    // sink(artist, disc, slot from 0), in order.
    template <class TSink> void Walk(std::uint64_t first, std::uint64_t count, TSink&& sink) const {
        if (first >= Slots() || count == 0) return;
        // The disc holding slot `first`, and its artist: the last whose
        // first number is not beyond it (an artist without discs shares its
        // first number with the next one).
        std::size_t disc = static_cast<std::size_t>(
            std::upper_bound(FirstSlot.begin(), FirstSlot.end(), first) - FirstSlot.begin() - 1);
        std::size_t artist = static_cast<std::size_t>(
            std::upper_bound(FirstDisc.begin(), FirstDisc.end(), disc) - FirstDisc.begin() - 1);
        std::size_t slot = static_cast<std::size_t>(first - FirstSlot[disc]);
        disc -= FirstDisc[artist];
        for (std::uint64_t left = count; left > 0 && artist < Artists.size(); ++artist, disc = 0) {
            const TArtist& each = *Artists[artist];
            for (; left > 0 && disc < each.CDs.size(); ++disc, slot = 0) {
                const TCD& cd = each.CDs[disc];
                const std::size_t slots = std::max<std::size_t>(cd.Tracks.size(), 1);
                for (; left > 0 && slot < slots; ++slot, --left)
                    sink(each, cd, slot);
            }
        }
    }

  private:
    std::vector<const TArtist*> Artists;
    std::vector<std::size_t> FirstDisc;   // an artist's first disc's number among all; then their count
    std::vector<std::uint64_t> FirstSlot; // a disc's first slot's number; then the slots' count
};
