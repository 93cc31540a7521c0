// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Large blocks (the file's bytes), not zero-filled, in
// huge pages where the system offers them: the kernel then clears and maps
// 2 MB at a fault instead of 4 kB, and the threads of the load do not queue
// for the faults of tens of thousands of small pages.
#include <cstddef>

namespace platform {

// Null when there is no memory left. Freed with FreeLarge.
void* AllocateLarge(std::size_t size);
void FreeLarge(void* data);

} // namespace platform
