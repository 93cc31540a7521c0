// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Strict UTF-8: the shortest form of each code point and nothing else.
#include "platform/Utf8.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TSequence {
    const char* Bytes;
    std::size_t Length; // 0: refused
    char32_t CodePoint;
};

TEST(Utf8, EachCodePointInItsShortestFormOnly) {
    const TSequence cases[] = {
        {"\x22", 1, U'"'},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEE\x80\x80", 3, 0xE000},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        // overlong forms, the quote among them
        {"\xC0\xA2", 0, 0},
        {"\xC1\xBF", 0, 0},
        {"\xE0\x80\xA2", 0, 0},
        {"\xE0\x9F\xBF", 0, 0},
        {"\xF0\x80\x80\xA2", 0, 0},
        {"\xF0\x8F\xBF\xBF", 0, 0},
        // surrogate halves, beyond U+10FFFF, stray and missing continuations
        {"\xED\xA0\x80", 0, 0},
        {"\xED\xBF\xBF", 0, 0},
        {"\xF4\x90\x80\x80", 0, 0},
        {"\xF5\x80\x80\x80", 0, 0},
        {"\xFF", 0, 0},
        {"\x80", 0, 0},
        {"\xC3", 0, 0},
        {"\xE2\x82", 0, 0},
        {"\xC3\x28", 0, 0},
        {"\xE2\x28\xAC", 0, 0},
    };
    for (const TSequence& sequence : cases) {
        const std::string bytes = sequence.Bytes;
        char32_t cp = 0xFFFFFFFF;
        std::size_t length = 0;
        const bool valid = platform::DecodeUtf8(bytes, 0, cp, length);
        EXPECT_EQ(valid ? length : 0, sequence.Length) << testing::PrintToString(bytes);
        if (sequence.Length != 0) {
            EXPECT_EQ(cp, sequence.CodePoint) << testing::PrintToString(bytes);
        }
    }
}

TEST(Utf8, AnOverlongQuoteDoesNotReachTheDatabasesCodePage) {
    const platform::TCodePage& page = platform::TCodePage::Windows1252();
    std::string ansi;
    EXPECT_FALSE(platform::Utf8ToAnsi(page, "say \xC0\xA2hi\xC0\xA2", ansi));
    EXPECT_EQ(ansi.find('"'), std::string::npos) << ansi;           // each invalid byte a "?", no quote
    EXPECT_FALSE(platform::Utf8ToAnsi(page, "\xE0\x83\xA9", ansi)); // a three-byte form of e acute
    ASSERT_TRUE(platform::Utf8ToAnsi(page, "say \"h\xC3\xA9\"", ansi));
    EXPECT_EQ(ansi, "say \"h\xE9\"");
}

} // namespace
