// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/SlotIndex.h"

#include "platform/RunOnThreads.h"
#include "platform/ThreadCount.h"

namespace {

// Discs looked up by one job.
constexpr std::size_t DiscsPerJob = 16384;

} // namespace

TSlotIndex::TSlotIndex(const FOLIODB& catalogue, const TArtist* artist) {
    if (artist != nullptr) {
        Artists.push_back(artist);
    } else {
        Artists.reserve(catalogue.Artists.size());
        for (const TArtist& each : catalogue.Artists)
            Artists.push_back(&each);
    }
    FirstDisc.reserve(Artists.size() + 1);
    std::size_t discs = 0;
    for (const TArtist* each : Artists) {
        FirstDisc.push_back(discs);
        discs += each->CDs.size();
    }
    FirstDisc.push_back(discs);

    // Each disc's slots first, then their running sum in place.
    FirstSlot.assign(discs + 1, 0);
    const std::size_t jobs = (discs + DiscsPerJob - 1) / DiscsPerJob;
    platform::RunOnThreads(platform::DefaultThreads(), jobs, [this, discs](std::size_t job) {
        const std::size_t begin = job * DiscsPerJob;
        const std::size_t end = std::min(discs, begin + DiscsPerJob);
        std::size_t owner = static_cast<std::size_t>(
            std::upper_bound(FirstDisc.begin(), FirstDisc.end(), begin) - FirstDisc.begin() - 1);
        for (std::size_t disc = begin; disc < end; ++disc) {
            while (disc >= FirstDisc[owner + 1])
                ++owner;
            const TCD& cd = Artists[owner]->CDs[disc - FirstDisc[owner]];
            FirstSlot[disc] = std::max<std::size_t>(cd.Tracks.size(), 1);
        }
    });
    std::uint64_t slots = 0;
    for (std::uint64_t& first : FirstSlot) {
        const std::uint64_t own = first;
        first = slots;
        slots += own;
    }
}
