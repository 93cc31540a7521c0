// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// How the letters of each language follow each other in the text its
// owners' code page holds, as tools/gen-letter-statistics counts them in
// Debian's dictionaries. Costs are -ln(probability) in quarters of a nat.
// A letter is lower-cased (Windows' mapping); every ASCII character but the
// letters is the blank.
#include <cstddef>
#include <cstdint>

namespace platform::codepages {

inline constexpr unsigned CostsPerNat = 4;

struct TLetterCost {
    char16_t Letter;
    std::uint8_t Cost;    // of this letter after anything
    std::uint8_t Backoff; // of going on after it with a letter outside its pairs
};

struct TPairCost {
    std::uint32_t Pair; // first letter << 16 | second letter
    std::uint8_t Cost;  // of the second after the first
};

struct TLanguageModel {
    const char* Language; // "ru", "zh-Hant", ...
    unsigned CodePage;
    const TLetterCost* Letters; // sorted by Letter
    std::size_t LetterCount;
    const TPairCost* Pairs; // sorted by Pair
    std::size_t PairCount;
};

extern const TLanguageModel LanguageModels[];
extern const std::size_t LanguageModelCount;

} // namespace platform::codepages
