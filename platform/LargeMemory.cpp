// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/LargeMemory.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

void* AllocateLarge(std::size_t size) {
#ifdef __linux__
    constexpr std::size_t Huge = 2 * 1024 * 1024;
    if (size >= 2 * Huge) {
        const std::size_t rounded = (size + Huge - 1) / Huge * Huge;
        void* data = std::aligned_alloc(Huge, rounded);
        // The tail in small pages: a huge page past the data would be resident
        // for nothing.
        if (data != nullptr) ::madvise(data, size / Huge * Huge, MADV_HUGEPAGE);
        return data;
    }
#endif
    return std::malloc(size == 0 ? 1 : size);
}

void FreeLarge(void* data) {
    std::free(data);
}

#ifdef __linux__
namespace {
constexpr std::size_t MappedZeroed = 64 * 1024;
}
#endif

void* AllocateZeroed(std::size_t size) {
#ifdef __linux__
    if (size >= MappedZeroed) {
        // Populated at once: a table is read before it is written, and a page
        // first read and then written would be faulted in twice.
        void* data =
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        return data == MAP_FAILED ? nullptr : data;
    }
#endif
    return std::calloc(size == 0 ? 1 : size, 1);
}

void FreeZeroed(void* data, std::size_t size) {
    if (data == nullptr) return;
#ifdef __linux__
    if (size >= MappedZeroed) {
        ::munmap(data, size);
        return;
    }
#else
    (void)size;
#endif
    std::free(data);
}

} // namespace platform
