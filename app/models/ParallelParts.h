// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Work on big lists cut into parts, one a thread: every core, or as many as
// TUNEFOLIO_THREADS says (as the load and the search take it).
#include "platform/RunOnThreads.h"
#include "platform/ThreadCount.h"

#include <algorithm>
#include <cstddef>

// How many parts of at least `least` items `count` items make.
inline std::size_t PartsFor(std::size_t count, std::size_t least) {
    return std::clamp<std::size_t>(count / std::max<std::size_t>(least, 1), 1, platform::DefaultThreads());
}

// The first item of part `part` of `parts` over `count` items.
inline std::size_t PartStart(std::size_t count, std::size_t parts, std::size_t part) {
    return count * part / parts;
}

// Runs work(part) for every part, on a thread each where threads can be had.
template <class TWork> void RunParts(std::size_t parts, const TWork& work) {
    platform::RunOnThreads(static_cast<unsigned>(parts), parts, work);
}
