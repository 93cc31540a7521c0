// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The ANSI code page a file's text shows, found the same way on every system:
//  - the sample: whole lines that hold bytes above 0x7F, at most SliceBytes
//    of them from each of SampleSlices places spread over the file (each
//    place scanned for at most SliceScan bytes), so the cost does not grow
//    with the file; a line is cut only before a byte below 0x40, which no
//    page reads as part of a character;
//  - the candidates: the 14 ANSI pages (874, 1250 to 1258, 932, 936, 949,
//    950) in which every character of the sample is defined;
//  - each candidate's cost: how unlike the sample, read in that page, is to
//    the letters and letter pairs of the language of that page's owners
//    (the best of its languages, platform/codepages/LetterStatistics.h),
//    counted where a character above 0x7F or its neighbour stands;
//  - the answer: the cheapest page; one that reads the sample as 1252 does
//    is 1252. When others come within Margin of it, 1252 if it is one of
//    them (Western text is 1252 on any system), else the system's page if
//    it is one; else none: the text shows no page clearly.
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct TTextCodePageCost {
    unsigned CodePage = 0;
    const char* Language = ""; // of the page's languages, the one it reads most like
    std::int64_t Cost = 0;     // quarters of a nat
};

struct TTextCodePage {
    std::optional<unsigned> CodePage;     // none: pure ASCII, or no page clearly
    std::vector<TTextCodePageCost> Costs; // every candidate, cheapest first
    std::size_t SampleLines = 0;
};

inline constexpr std::size_t SampleSlices = 16;
inline constexpr std::size_t SliceBytes = 512;
inline constexpr std::size_t SliceScan = 256 * 1024;
inline constexpr std::int64_t Margin = 32; // 8 nats

// `systemPage` decides among close candidates only. The candidate pages are
// weighed side by side on up to `threads` threads: their tables and scores
// are the same work whatever the file's size, so on a small file they are
// much of what its load waits for.
TTextCodePage FindTextCodePage(std::string_view bytes, unsigned systemPage, unsigned threads = 1);

// Whether the page defines every character of the bytes.
bool IsEveryCharacterDefined(const TCodePage& page, std::string_view bytes);

} // namespace platform
