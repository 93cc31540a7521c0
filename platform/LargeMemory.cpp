// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/LargeMemory.h"

#include <cerrno>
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
constexpr std::size_t HugeZeroed = 4 * 1024 * 1024;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14
#endif
} // namespace
#endif

void* AllocateZeroed(std::size_t size) {
#ifdef __linux__
    if (size >= HugeZeroed) {
        // A table of several megabytes looked up at random misses the TLB at
        // nearly every lookup in small pages; in huge ones it is a few
        // entries. Populated once advised, as below.
        void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED) return nullptr;
        ::madvise(data, size, MADV_HUGEPAGE);
        if (::madvise(data, size, MADV_POPULATE_WRITE) == 0) return data;
        if (errno == EINVAL) { // before Linux 5.14: written page by page
            auto* const bytes = static_cast<volatile char*>(data);
            for (std::size_t at = 0; at < size; at += 4096)
                bytes[at] = 0;
            return data;
        }
        ::munmap(data, size); // no memory for it
        return nullptr;
    }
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
