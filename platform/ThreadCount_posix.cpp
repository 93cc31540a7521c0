// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/ThreadCount.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace platform {

unsigned UsableCores() {
    // A set large enough for any machine; sched_getaffinity fails (EINVAL)
    // only on a smaller one than the kernel's.
    constexpr int MaxCpus = 8192;
    cpu_set_t* set = CPU_ALLOC(MaxCpus);
    if (set != nullptr) {
        const std::size_t size = CPU_ALLOC_SIZE(MaxCpus);
        CPU_ZERO_S(size, set);
        const int count = ::sched_getaffinity(0, size, set) == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace platform
