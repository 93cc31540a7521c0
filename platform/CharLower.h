// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Lower-casing of Windows-1252 text, pinned to one table so that the search,
// the artist order and the INI line order agree on every platform.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

namespace detail {
constexpr std::array<unsigned char, 256> MakeLowerTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (unsigned i = 'A'; i <= 'Z'; ++i)
        table[i] = static_cast<unsigned char>(i + 0x20);
    for (unsigned i = 0xC0; i <= 0xDE; ++i)
        if (i != 0xD7) table[i] = static_cast<unsigned char>(i + 0x20); // 0xD7 is the multiplication sign
    table[0x8A] = 0x9A;                                                 // S caron
    table[0x8C] = 0x9C;                                                 // OE
    table[0x8E] = 0x9E;                                                 // Z caron
    table[0x9F] = 0xFF;                                                 // Y diaeresis
    return table;
}
} // namespace detail

inline constexpr std::array<unsigned char, 256> LowerTable = detail::MakeLowerTable();

inline unsigned char AnsiLower(unsigned char byte) {
    return LowerTable[byte];
}

// Lower-cases `length` bytes in place, as the system call it stands for.
void CharLowerBuffA(char* text, std::size_t length);

// Writes the lower-case form of `from` to `to`, which is either `from`'s own
// first byte or a buffer of `from.size()` bytes that does not overlap it.
void AnsiLowerCopy(std::string_view from, char* to);

std::string AnsiLowerCase(std::string_view text);

} // namespace platform
