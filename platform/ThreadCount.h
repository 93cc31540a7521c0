// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// How many threads work runs on, in one place, so that the load, the search
// and the viewer's big lists take it alike: TUNEFOLIO_THREADS, else the
// machine's cores; never more than MaxThreads.

namespace platform {

// Beyond this, starting and joining threads costs more than they bring on
// any machine the programs run on; a larger TUNEFOLIO_THREADS means this.
inline constexpr unsigned MaxThreads = 64;

// The number in TUNEFOLIO_THREADS when it is a whole number from 1 up (at
// most MaxThreads), else 0: the caller's own default.
unsigned ThreadsFromEnvironment();

// The CPUs this process may run on (its affinity: taskset, a container's
// cpuset; on Windows the process affinity mask), not the machine's cores;
// at least 1.
unsigned UsableCores();

// That number, else the usable cores; from 1 to MaxThreads.
unsigned DefaultThreads();

} // namespace platform
