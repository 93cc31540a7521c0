// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/PartlySorted.h"

#include "app/models/ListOrder.h"
#include "app/models/ParallelParts.h"

#include <algorithm>

namespace {

constexpr std::size_t Prefixes = 1 << 16;

} // namespace

TPartlySorted::TPartlySorted(std::string_view buffer, const platform::TCodePage& page,
                             std::vector<TShare>& shares)
    : Buffer(buffer), Page(page) {
    // A counting sort by prefix, stable: each share counts its prefixes,
    // then writes its texts to its own places in each run.
    const std::size_t parts = shares.size();
    std::vector<std::vector<std::uint32_t>> at(parts);
    RunParts(parts, [&](std::size_t part) {
        at[part].assign(Prefixes, 0);
        for (const std::uint16_t prefix : shares[part].Prefixes)
            ++at[part][prefix];
    });
    std::uint32_t row = 0;
    for (std::size_t prefix = 0; prefix < Prefixes; ++prefix) {
        const std::uint32_t first = row;
        for (std::size_t part = 0; part < parts; ++part) {
            const std::uint32_t count = at[part][prefix];
            at[part][prefix] = row;
            row += count;
        }
        if (row != first) RunStart.push_back(first);
    }
    RunStart.push_back(row);
    Texts.reset(new std::uint64_t[row]);
    RunParts(parts, [&](std::size_t part) {
        TShare& share = shares[part];
        std::vector<std::uint32_t>& place = at[part];
        for (std::size_t i = 0; i < share.Texts.size(); ++i)
            Texts[place[share.Prefixes[i]]++] = share.Texts[i];
        share = TShare();
        place = {};
    });
    State = std::make_unique<std::atomic<std::uint8_t>[]>(Runs());
    for (std::size_t run = 0; run < Runs(); ++run)
        State[run].store(RunStart[run + 1] - RunStart[run] < 2 ? Sorted : Unsorted,
                         std::memory_order_relaxed);
}

std::string_view TPartlySorted::operator[](std::size_t row) const {
    if (AllSorted.load(std::memory_order_acquire)) return Unpack(Texts[row]);
    const auto run = static_cast<std::size_t>(
        std::upper_bound(RunStart.begin(), RunStart.end(), static_cast<std::uint32_t>(row)) -
        RunStart.begin() - 1);
    if (State[run].load(std::memory_order_acquire) != Sorted) SortRun(run, nullptr);
    return Unpack(Texts[row]);
}

bool TPartlySorted::SortAll(const std::atomic<bool>* stop) const {
    for (std::size_t run = 0; run < Runs(); ++run) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) return false;
        if (State[run].load(std::memory_order_acquire) != Sorted && !SortRun(run, stop)) return false;
    }
    AllSorted.store(true, std::memory_order_release);
    return true;
}

std::size_t TPartlySorted::SortedRuns() const {
    std::size_t sorted = 0;
    for (std::size_t run = 0; run < Runs(); ++run)
        sorted += State[run].load(std::memory_order_acquire) == Sorted ? 1 : 0;
    return sorted;
}

bool TPartlySorted::SortRun(std::size_t run, const std::atomic<bool>* stop) const {
    std::unique_lock<std::mutex> guard(Lock);
    for (;;) {
        const std::uint8_t state = State[run].load(std::memory_order_relaxed);
        if (state == Sorted) return true;
        if (state == Sorting) {
            RunDone.wait(guard);
            continue;
        }
        State[run].store(Sorting, std::memory_order_relaxed);
        guard.unlock();
        bool done = false;
        try {
            const std::size_t first = RunStart[run];
            const std::vector<std::uint64_t> packed(Texts.get() + first, Texts.get() + RunStart[run + 1]);
            std::vector<std::string_view> texts(packed.size());
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i] = Unpack(packed[i]);
            const std::vector<std::uint32_t> order = ListOrderOf(texts, Page, stop);
            done = stop == nullptr || !stop->load();
            if (done)
                for (std::size_t i = 0; i < order.size(); ++i)
                    Texts[first + i] = packed[order[i]];
        } catch (...) {
            guard.lock();
            State[run].store(Unsorted, std::memory_order_release);
            RunDone.notify_all();
            throw;
        }
        guard.lock();
        State[run].store(done ? Sorted : Unsorted, std::memory_order_release);
        RunDone.notify_all();
        return done;
    }
}
