// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/FreedMemory.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void PrepareHeapsForThreads(unsigned threads) {
#if defined(__GLIBC__)
    // Setting either value also ends the thresholds' growth.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TOP_PAD, threads <= 1 ? 4 * 1024 * 1024 : 0);
#else
    (void)threads;
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, 0); // the steps of work on one thread end with it
    malloc_trim(0);
#endif
    // Other C libraries return large blocks on their own.
}

} // namespace platform
