// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Work cut into jobs, done on several threads: the load's chunks, the file's
// parts, a big list's parts.
#include <cstddef>
#include <functional>

namespace platform {

// Runs job(0) .. job(count - 1) on up to `threads` threads, this one among
// them, each job once. Where fewer threads can be started, the ones there
// do it all. An exception in any job is passed on once all have stopped.
void RunOnThreads(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& job);

} // namespace platform
