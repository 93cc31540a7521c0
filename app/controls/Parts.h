// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Work on big lists cut into parts, one a thread: every core, or as many as
// TUNEFOLIO_THREADS says (as the load and the search take it).
#include "platform/ThreadCount.h"

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// How many parts of at least `least` items `count` items make.
inline std::size_t PartsFor(std::size_t count, std::size_t least) {
    constexpr unsigned Most = 64;
    const unsigned asked = platform::ThreadsFromEnvironment(Most);
    const std::size_t threads =
        asked != 0 ? asked : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, Most);
    return std::clamp<std::size_t>(count / std::max<std::size_t>(least, 1), 1, threads);
}

// The first item of part `part` of `parts` over `count` items.
inline std::size_t PartStart(std::size_t count, std::size_t parts, std::size_t part) {
    return count * part / parts;
}

// Runs work(part) for every part, part 0 on the calling thread.
template <class TWork> void RunParts(std::size_t parts, const TWork& work) {
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts; ++part)
        threads.emplace_back([&work, part] { work(part); });
    work(0);
    for (std::thread& thread : threads)
        thread.join();
}
