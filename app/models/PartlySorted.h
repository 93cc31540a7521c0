// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A big list in list order (app/models/ListOrder.h) before it is all sorted:
// its texts cut into runs by their prefixes (app/models/ListPrefixes.h), the
// runs in the order of their prefixes, which is the list's; within a run
// the texts wait in the order they came until the run is sorted. A row is
// read only from a sorted run: reading one of a run not sorted yet sorts
// that run first, or waits for the thread sorting it. So the list can be
// shown, its count and first rows right, while the rest is sorted behind.
// Texts are kept eight bytes each, as app/models/PackedTexts.h keeps them.
#include "app/models/ShownTexts.h"
#include "platform/CodePage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

class TPartlySorted final : public TShownTexts {
  public:
    // A share of the list's texts in the order they came (the shares one
    // after the other), each packed as TTrackList::Pack packs a name in
    // `buffer`, with its prefix.
    struct TShare {
        std::vector<std::uint64_t> Texts;
        std::vector<std::uint16_t> Prefixes;
    };
    // The shares are emptied; the runs are placed on threads, one a share.
    TPartlySorted(std::string_view buffer, const platform::TCodePage& page, std::vector<TShare>& shares);

    std::size_t size() const override { return RunStart.back(); }
    // The text at `row` in list order, its run sorted first.
    std::string_view operator[](std::size_t row) const override;

    // Sorts the runs not sorted yet, first to last; false when `stop` was
    // set before all were (the runs left are sorted when read).
    bool SortAll(const std::atomic<bool>* stop) const;
    // The runs sorted so far, and all of them: for the tests.
    std::size_t SortedRuns() const;
    std::size_t Runs() const { return RunStart.size() - 1; }

  private:
    enum : std::uint8_t { Unsorted, Sorting, Sorted };
    // False when stopped, the run left unsorted.
    bool SortRun(std::size_t run, const std::atomic<bool>* stop) const;
    std::string_view Unpack(std::uint64_t packed) const {
        return {Buffer.data() + (packed >> 8), static_cast<std::size_t>(packed & 0xFF)};
    }

    std::string_view Buffer;
    const platform::TCodePage& Page;
    // Each run's texts are written only by the one thread sorting it, and
    // read once it is marked sorted.
    std::unique_ptr<std::uint64_t[]> Texts; // each placed once, by the counting sort
    std::vector<std::uint32_t> RunStart;    // each run's first row, and the count last
    mutable std::unique_ptr<std::atomic<std::uint8_t>[]> State;
    mutable std::atomic<bool> AllSorted = false; // then a row needs no look at its run
    mutable std::mutex Lock;
    mutable std::condition_variable RunDone;
};
