// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What the load's threads collect while they read a chunk, whose size no
// one knows before: arrays that grow by whole blocks, never copied, never
// reserved ahead, so that a file of many tiny sections costs what it holds
// and not twice that while a vector doubles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// Entries by number, in blocks of 2^Shift.
template <class T, unsigned Shift = 10> class TBlockArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    static constexpr std::size_t BlockSize = std::size_t{1} << Shift;

    std::size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    T& operator[](std::size_t i) { return Blocks[i >> Shift][i & (BlockSize - 1)]; }
    const T& operator[](std::size_t i) const { return Blocks[i >> Shift][i & (BlockSize - 1)]; }
    T& back() { return (*this)[Count - 1]; }
    T& push_back(const T& value) {
        if ((Count & (BlockSize - 1)) == 0) Blocks.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
        T& slot = Blocks.back()[Count & (BlockSize - 1)];
        slot = value;
        ++Count;
        return slot;
    }
    // The blocks, for an owner that keeps the entries after the array is gone.
    std::vector<std::unique_ptr<T[]>>& TakeBlocks() { return Blocks; }
    void clear() {
        Blocks.clear();
        Blocks.shrink_to_fit();
        Count = 0;
    }

  private:
    std::vector<std::unique_ptr<T[]>> Blocks;
    std::size_t Count = 0;
};

// Runs of eight-byte words that stay where they were written: each run in
// one block, a block's unused end left when the next run does not fit.
class TWordStore {
  public:
    static constexpr std::size_t BlockWords = 32 * 1024;

    // Room for `count` (at most BlockWords) contiguous words.
    std::uint64_t* Append(std::size_t count) {
        if (Blocks.empty() || Used + count > BlockWords) {
            Blocks.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(BlockWords));
            Used = 0;
        }
        std::uint64_t* const run = Blocks.back().get() + Used;
        Used += count;
        return run;
    }
    std::vector<std::unique_ptr<std::uint64_t[]>>& TakeBlocks() { return Blocks; }

  private:
    std::vector<std::unique_ptr<std::uint64_t[]>> Blocks;
    std::size_t Used = 0;
};
