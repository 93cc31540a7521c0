// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/ThreadCount.h"

#include <algorithm>
#include <bitset>
#include <thread>

#include <windows.h>

namespace platform {

unsigned UsableCores() {
    DWORD_PTR process = 0, system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) != 0 && process != 0)
        return static_cast<unsigned>(std::bitset<sizeof(DWORD_PTR) * 8>(process).count());
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace platform
