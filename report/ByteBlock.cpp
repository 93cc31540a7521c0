// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/ByteBlock.h"

#include <algorithm>
#include <cstring>

char* TByteBlock::Reserve(std::size_t size) {
    if (Capacity - Used < size) {
        const std::size_t capacity = std::max(Capacity * 2, Used + size);
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (Used > 0) std::memcpy(bytes.get(), Bytes.get(), Used);
        Bytes = std::move(bytes);
        Capacity = capacity;
    }
    return Bytes.get() + Used;
}

void TByteBlock::Append(std::string_view bytes) {
    if (bytes.empty()) return; // an empty view may hold no address at all
    char* end = Reserve(bytes.size());
    std::memcpy(end, bytes.data(), bytes.size());
    Commit(end + bytes.size());
}
