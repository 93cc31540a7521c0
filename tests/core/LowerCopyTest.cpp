// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The word-at-a-time lower-casing agrees, in every code page, with a plain
// character-by-character reading of the rule: for every byte, at every
// position within and after the eight-byte steps, copied or in place.
#include "platform/CaseMapping.h"
#include "platform/CharLower.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rule as written: decode a character, take Windows' lower-case form,
// and keep its encoding only when it is as long as the character.
std::string ReferenceLower(const platform::TCodePage& page, std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t character = page.Decode(text, at);
        const std::string_view original = text.substr(start, at - start);
        std::string lowered;
        const char32_t lower = platform::WindowsLower(character);
        if (character != 0xFFFD && lower != character && page.Encode(lower, lowered) &&
            lowered.size() == original.size())
            out += lowered;
        else
            out += original;
    }
    return out;
}

TEST(AnsiLowerCopy, AgreesWithTheRuleForEveryByteAtEveryPosition) {
    for (const unsigned number : platform::TCodePage::Numbers) {
        const platform::TCodePage& page = *platform::TCodePage::Find(number);
        for (std::size_t length : {1u, 7u, 8u, 9u, 16u, 19u}) {
            for (std::size_t at = 0; at < length; ++at) {
                for (unsigned byte = 0; byte < 256; ++byte) {
                    // ASCII around it, so that the word path and the byte path both meet it.
                    std::string text(length, 'Q');
                    text[at] = static_cast<char>(byte);
                    const std::string expected = ReferenceLower(page, text);

                    std::string copy(length, '\0');
                    platform::AnsiLowerCopy(page, text, copy.data());
                    ASSERT_EQ(copy, expected)
                        << "page " << number << " length " << length << " at " << at << " byte " << byte;
                    platform::CharLowerBuffA(page, text.data(), text.size());
                    ASSERT_EQ(text, expected) << "in place, page " << number << " length " << length << " at "
                                              << at << " byte " << byte;
                }
            }
        }
    }
}

TEST(AnsiLowerCopy, EveryTwoByteUtf8CharacterAgreesWithTheRule) {
    // U+0080 to U+07FF, whose lower-case forms may take one, two or three
    // bytes, between ASCII and after a word's steps; cut short at the end.
    const platform::TCodePage& page = *platform::TCodePage::Find(65001);
    for (char32_t character = 0x80; character < 0x800; ++character) {
        const std::string encoded = {static_cast<char>(0xC0 | (character >> 6)),
                                     static_cast<char>(0x80 | (character & 0x3F))};
        for (const std::string& text : {"QQ" + encoded + "Qq", "QQQQQQQQ" + encoded, encoded.substr(0, 1)}) {
            std::string copy(text.size(), '\0');
            platform::AnsiLowerCopy(page, text, copy.data());
            ASSERT_EQ(copy, ReferenceLower(page, text))
                << "U+" << std::hex << static_cast<unsigned>(character);
        }
    }
}

TEST(AnsiLowerCopy, WordsOfEveryAsciiByte) {
    // Each eight-byte word all ASCII, so the word path sees every value beside every neighbour class.
    std::string text;
    for (unsigned byte = 0; byte < 128; ++byte)
        text += static_cast<char>(byte);
    for (const unsigned number : platform::TCodePage::Numbers) {
        const platform::TCodePage& page = *platform::TCodePage::Find(number);
        const std::string expected = ReferenceLower(page, text);
        for (std::size_t shift = 0; shift < 8; ++shift) {
            const std::string shifted = text.substr(shift);
            std::string copy(shifted.size(), '\0');
            platform::AnsiLowerCopy(page, shifted, copy.data());
            EXPECT_EQ(copy, expected.substr(shift)) << "page " << number << " shift " << shift;
        }
    }
}

TEST(AnsiLowerCopy, DoubleByteCharactersAcrossTheWordSteps) {
    // A lead byte just before an eight-byte step: its trail byte, an ASCII
    // value, belongs to it and must not be lower-cased as a letter.
    const platform::TCodePage& page = *platform::TCodePage::Find(932);
    for (std::size_t at = 0; at < 16; ++at) {
        std::string text(24, 'Q');
        text[at] = '\x82';
        text[at + 1] = '\x60'; // fullwidth A
        const std::string lowered = platform::AnsiLowerCase(page, text);
        EXPECT_EQ(lowered, ReferenceLower(page, text)) << at;
        EXPECT_EQ(lowered.substr(at, 2), "\x82\x81") << at;
        std::string trailIsLetter(24, 'Q');
        trailIsLetter[at] = '\x83';
        trailIsLetter[at + 1] = 'A'; // katakana small a: 0x83 0x41, not an ASCII A
        EXPECT_EQ(platform::AnsiLowerCase(page, trailIsLetter).substr(at, 2), "\x83"
                                                                              "A")
            << at;
    }
}

} // namespace
