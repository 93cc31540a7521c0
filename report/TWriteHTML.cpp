// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/TWriteHTML.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {

// The entity of each byte that needs one, else empty.
constexpr std::size_t MaxEntity = 6;
// Indexed by the byte's value. Bytes from 0x80 on have no entity, so multi-byte characters pass
// unchanged. An entity longer than MaxEntity would overrun the room WriteText reserves.
constexpr std::array<std::string_view, 256> Entities = [] {
    std::array<std::string_view, 256> table{};
    table[static_cast<unsigned char>('&')] = "&amp;";
    table[static_cast<unsigned char>('<')] = "&lt;";
    table[static_cast<unsigned char>('>')] = "&gt;";
    table[static_cast<unsigned char>('"')] = "&quot;";
    return table;
}();

// The longest text escaped into the buffer in one go.
constexpr std::size_t MaxPiece = TOutputFile::BufferSize / MaxEntity;

} // namespace

// Each piece is reserved at its worst case: 1048576 / 6 gives 174762 bytes, and 6 times that is
// 1048572, within the BufferSize that Reserve allows.
void TWriteHTML::WriteText(std::string_view text) {
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, MaxPiece);
        text.remove_prefix(piece.size());
        char* out = Reserve(piece.size() * MaxEntity);
        if (out == nullptr) return;
        for (const char byte : piece) {
            // A plain char may be signed; without the cast, a byte from 0x80 on could index before
            // the table.
            const std::string_view entity = Entities[static_cast<unsigned char>(byte)];
            if (entity.empty()) {
                *out++ = byte;
            } else {
                std::memcpy(out, entity.data(), entity.size());
                out += entity.size();
            }
        }
        Commit(out);
    }
}

void TWriteHTML::WriteNumber(std::size_t number) {
    // A 64-bit number has at most 20 digits, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
