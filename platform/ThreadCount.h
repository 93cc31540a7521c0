// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// How many threads the user asked for: TUNEFOLIO_THREADS, read in one place
// so that the load and the search take it alike.

namespace platform {

// The number in TUNEFOLIO_THREADS when it is a whole number from 1 up (at
// most `most`), else 0: the caller's own default.
unsigned ThreadsFromEnvironment(unsigned most);

// The CPUs this process may run on (its affinity: taskset, a container's
// cpuset; on Windows the process affinity mask), not the machine's cores;
// at least 1.
unsigned UsableCores();

// That number, else the usable cores; from 1 to `most`.
unsigned ThreadsOrCores(unsigned most);

} // namespace platform
