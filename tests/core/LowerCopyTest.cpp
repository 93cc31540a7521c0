// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The word-at-a-time lower-casing agrees with the table for every byte, at
// every position within and after the eight-byte steps, copied or in place.
#include "platform/CharLower.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiLowerCopy, AgreesWithTheTableForEveryByteAtEveryPosition) {
    for (std::size_t length : {1u, 7u, 8u, 9u, 16u, 19u}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (unsigned byte = 0; byte < 256; ++byte) {
                // ASCII around it, so that the word path and the byte path both meet it.
                std::string text(length, 'Q');
                text[at] = static_cast<char>(byte);
                std::string expected(length, 'q');
                expected[at] = static_cast<char>(platform::LowerTable[byte]);

                std::string copy(length, '\0');
                platform::AnsiLowerCopy(text, copy.data());
                ASSERT_EQ(copy, expected) << "length " << length << " at " << at << " byte " << byte;
                platform::CharLowerBuffA(text.data(), text.size());
                ASSERT_EQ(text, expected)
                    << "in place, length " << length << " at " << at << " byte " << byte;
            }
        }
    }
}

TEST(AnsiLowerCopy, WordsOfEveryAsciiByte) {
    // Each eight-byte word all ASCII, so the word path sees every value beside every neighbour class.
    std::string text;
    for (unsigned byte = 0; byte < 128; ++byte)
        text += static_cast<char>(byte);
    std::string expected;
    for (unsigned char c : text)
        expected += static_cast<char>(platform::LowerTable[c]);
    for (std::size_t shift = 0; shift < 8; ++shift) {
        const std::string shifted = text.substr(shift);
        std::string copy(shifted.size(), '\0');
        platform::AnsiLowerCopy(shifted, copy.data());
        EXPECT_EQ(copy, expected.substr(shift)) << "shift " << shift;
    }
}

} // namespace
