// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The names the system gives the common language identifiers, as
// VerLanguageNameA returns them (8-bit, Windows-1252).
#include "platform/version/VersionInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

struct TLanguageName {
    std::uint16_t Language;
    std::string_view Name;
};

// Sorted by identifier.
constexpr std::array<TLanguageName, 37> LanguageNames = {{
    {0x0000, "Language Neutral"},
    {0x0401, "Arabic (Saudi Arabia)"},
    {0x0404, "Chinese (Traditional, Taiwan)"},
    {0x0405, "Czech (Czech Republic)"},
    {0x0406, "Danish (Denmark)"},
    {0x0407, "German (Germany)"},
    {0x0408, "Greek (Greece)"},
    {0x0409, "English (United States)"},
    {0x040B, "Finnish (Finland)"},
    {0x040C, "French (France)"},
    {0x040D, "Hebrew (Israel)"},
    {0x040E, "Hungarian (Hungary)"},
    {0x040F, "Icelandic (Iceland)"},
    {0x0410, "Italian (Italy)"},
    {0x0411, "Japanese (Japan)"},
    {0x0412, "Korean (Korea)"},
    {0x0413, "Dutch (Netherlands)"},
    {0x0414, "Norwegian, Bokm\xE5l (Norway)"},
    {0x0415, "Polish (Poland)"},
    {0x0416, "Portuguese (Brazil)"},
    {0x0419, "Russian (Russia)"},
    {0x041B, "Slovak (Slovakia)"},
    {0x041D, "Swedish (Sweden)"},
    {0x041F, "Turkish (Turkey)"},
    {0x0804, "Chinese (Simplified, PRC)"},
    {0x0807, "German (Switzerland)"},
    {0x0809, "English (United Kingdom)"},
    {0x080A, "Spanish (Mexico)"},
    {0x080C, "French (Belgium)"},
    {0x0810, "Italian (Switzerland)"},
    {0x0813, "Dutch (Belgium)"},
    {0x0816, "Portuguese (Portugal)"},
    {0x0C07, "German (Austria)"},
    {0x0C09, "English (Australia)"},
    {0x0C0A, "Spanish (Spain, International Sort)"},
    {0x0C0C, "French (Canada)"},
    {0x1009, "English (Canada)"},
}};

static_assert(std::is_sorted(LanguageNames.begin(), LanguageNames.end(),
                             [](const TLanguageName& a, const TLanguageName& b) {
                                 return a.Language < b.Language;
                             }));

} // namespace

std::uint32_t LanguageName(std::uint32_t language, char* name, std::uint32_t size) {
    const auto found = std::lower_bound(
        LanguageNames.begin(), LanguageNames.end(), language,
        [](const TLanguageName& entry, std::uint32_t wanted) { return entry.Language < wanted; });
    if (name != nullptr && size > 0) name[0] = '\0';
    if (found == LanguageNames.end() || found->Language != language || name == nullptr || size == 0) return 0;
    const std::size_t count = std::min<std::size_t>(found->Name.size(), size - 1);
    std::memcpy(name, found->Name.data(), count);
    name[count] = '\0';
    return static_cast<std::uint32_t>(count);
}

} // namespace platform
