// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Large blocks (the file's bytes, the catalogue's records), not zero-filled,
// in huge pages where the system offers them: the kernel then clears and maps
// 2 MB at a fault instead of 4 kB, and the threads of the load do not queue
// for the faults of tens of thousands of small pages.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace platform {

// Null when there is no memory left. Freed with FreeLarge.
void* AllocateLarge(std::size_t size);
void FreeLarge(void* data);

// A block of zero bytes, for a table looked up before it is written: on
// Linux a large one is mapped apart from the heap, its pages populated at
// once, and returned at once when freed (the load's per-chunk indexes, freed
// one after the other on many threads, would otherwise stay in the threads'
// heaps). Null when there is no memory left.
void* AllocateZeroed(std::size_t size);
void FreeZeroed(void* data, std::size_t size);

// An array of plain values in a large block, its entries left unwritten
// until their owner writes them: arrays that the load's threads fill in
// parallel, each page first touched by the thread that writes it, instead
// of a vector zero-filling it all on one thread first.
template <class T> class TLargeArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    TLargeArray() = default;
    // Throws std::bad_alloc when there is no memory left.
    explicit TLargeArray(std::size_t count) : Count(count) {
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        Data.reset(static_cast<T*>(AllocateLarge(count * sizeof(T))));
        if (!Data) throw std::bad_alloc();
    }

    std::size_t size() const { return Count; }
    T* data() { return Data.get(); }
    const T* data() const { return Data.get(); }
    T& operator[](std::size_t i) { return Data.get()[i]; }
    const T& operator[](std::size_t i) const { return Data.get()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + Count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + Count; }

  private:
    struct TFree {
        void operator()(T* data) const { FreeLarge(data); }
    };
    std::unique_ptr<T, TFree> Data;
    std::size_t Count = 0;
};

} // namespace platform
