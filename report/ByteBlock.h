// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Bytes appended at the end of a buffer that grows as needed: a block of an
// output made on one of the threads (report/BlockRounds.h, report/DeflateBlocks.h).
#include <cstddef>
#include <memory>
#include <string_view>

class TByteBlock {
  public:
    // Room for `size` bytes at the end, to be filled and handed back with Commit.
    char* Reserve(std::size_t size);
    void Commit(char* end) { Used = static_cast<std::size_t>(end - Bytes.get()); }
    void Append(std::string_view bytes);
    const char* Data() const { return Bytes.get(); }
    std::size_t Size() const { return Used; }
    std::string_view View() const { return {Bytes.get(), Used}; }
    void Clear() { Used = 0; }

  private:
    std::unique_ptr<char[]> Bytes;
    std::size_t Used = 0;
    std::size_t Capacity = 0;
};
