// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CaseMapping.h"

#include "platform/codepages/CodePageData.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Capitals that Windows' lower-casing leaves alone although Unicode maps
// them: dotted I, the title-case digraphs, the Greek capital theta symbol,
// capital sharp s, and the ohm, kelvin and angstrom signs.
constexpr std::array<char32_t, 10> KeptByWindows = {0x0130, 0x01C5, 0x01C8, 0x01CB, 0x01F2,
                                                    0x03F4, 0x1E9E, 0x2126, 0x212A, 0x212B};

char32_t LookUp(char32_t character) {
    if (std::find(KeptByWindows.begin(), KeptByWindows.end(), character) != KeptByWindows.end())
        return character;
    const auto* begin = codepages::UnicodeLower;
    const auto* end = begin + codepages::UnicodeLowerCount;
    const auto* hit = std::lower_bound(
        begin, end, character, [](const codepages::TCaseMapping& m, char32_t c) { return m.Upper < c; });
    return hit != end && hit->Upper == character ? hit->Lower : character;
}

// The two-byte range of UTF-8 holds nearly every accented letter a database
// has: those are looked up in a table instead of a search.
constexpr char32_t DirectLimit = 0x800;

std::array<char32_t, DirectLimit> MakeDirect() {
    std::array<char32_t, DirectLimit> table{};
    for (char32_t c = 0; c < DirectLimit; ++c)
        table[c] = LookUp(c);
    return table;
}

} // namespace

char32_t WindowsLower(char32_t character) {
    static const std::array<char32_t, DirectLimit> direct = MakeDirect();
    return character < DirectLimit ? direct[character] : LookUp(character);
}

} // namespace platform
