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

} // namespace

void AnsiLowerCopy(std::string_view from, char* to) {
    // Names are mostly ASCII: those words skip the table, eight bytes a step.
    const char* in = from.data();
    const std::size_t length = from.size();
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if ((word & Every(0x80)) == 0) {
            word = LowerAsciiWord(word);
            std::memcpy(to + i, &word, 8);
        } else {
            for (std::size_t k = i; k < i + 8; ++k)
                to[k] = static_cast<char>(LowerTable[static_cast<unsigned char>(in[k])]);
        }
    }
    for (; i < length; ++i)
        to[i] = static_cast<char>(LowerTable[static_cast<unsigned char>(in[i])]);
}

void CharLowerBuffA(char* text, std::size_t length) {
    AnsiLowerCopy({text, length}, text);
}

std::string AnsiLowerCase(std::string_view text) {
    std::string lowered(text);
    CharLowerBuffA(lowered.data(), lowered.size());
    return lowered;
}

} // namespace platform
