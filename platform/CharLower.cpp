// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CharLower.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t Every(unsigned char byte) {
    return 0x0101010101010101u * byte;
}

// Eight ASCII bytes at once: a byte from 'A' to 'Z' gets 0x20 added. No byte
// reaches 0x80 in the sums, so no carry crosses into its neighbour.
std::uint64_t LowerAsciiWord(std::uint64_t word) {
    const std::uint64_t atLeastA = word + Every(0x80 - 'A');
    const std::uint64_t pastZ = word + Every(0x80 - 'Z' - 1);
    const std::uint64_t upper = (atLeastA ^ pastZ) & Every(0x80);
    return word | (upper >> 2);
}

void LowerSingleByte(const std::array<unsigned char, 256>& table, const char* in, std::size_t length,
                     char* to) {
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if ((word & Every(0x80)) == 0) {
            word = LowerAsciiWord(word);
            std::memcpy(to + i, &word, 8);
        } else {
            for (std::size_t k = i; k < i + 8; ++k)
                to[k] = static_cast<char>(table[static_cast<unsigned char>(in[k])]);
        }
    }
    for (; i < length; ++i)
        to[i] = static_cast<char>(table[static_cast<unsigned char>(in[i])]);
}

// Multi-byte pages: a run of eight ASCII bytes that starts a character is
// eight characters, in every page; anything else goes a character at a time.
void LowerMultiByte(const TCodePage& page, const char* in, std::size_t length, char* to) {
    std::size_t i = 0;
    while (i < length) {
        if (i + 8 <= length) {
            std::uint64_t word;
            std::memcpy(&word, in + i, 8);
            if ((word & Every(0x80)) == 0) {
                word = LowerAsciiWord(word);
                std::memcpy(to + i, &word, 8);
                i += 8;
                continue;
            }
        }
        i += page.LowerCharacter(in + i, length - i, to + i);
    }
}

} // namespace

void AnsiLowerCopy(const TCodePage& page, std::string_view from, char* to) {
    // Names are mostly ASCII: those words skip the table, eight bytes a step.
    if (const auto* table = page.ByteLowerTable())
        LowerSingleByte(*table, from.data(), from.size(), to);
    else
        LowerMultiByte(page, from.data(), from.size(), to);
}

void CharLowerBuffA(const TCodePage& page, char* text, std::size_t length) {
    AnsiLowerCopy(page, {text, length}, text);
}

std::string AnsiLowerCase(const TCodePage& page, std::string_view text) {
    std::string lowered(text);
    CharLowerBuffA(page, lowered.data(), lowered.size());
    return lowered;
}

} // namespace platform
