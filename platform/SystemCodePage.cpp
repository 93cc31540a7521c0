// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CodePage.h"

namespace platform {
namespace {

struct TLanguagePage {
    std::string_view Language;
    unsigned Number;
};

// The ANSI code page Windows gives each language's locales.
constexpr TLanguagePage LanguagePages[] = {
    {"ja", 932},  {"ko", 949},  {"zh", 936},  {"ru", 1251}, {"uk", 1251}, {"be", 1251},
    {"bg", 1251}, {"mk", 1251}, {"sr", 1251}, {"pl", 1250}, {"cs", 1250}, {"sk", 1250},
    {"hu", 1250}, {"sl", 1250}, {"hr", 1250}, {"ro", 1250}, {"sq", 1250}, {"bs", 1250},
    {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256},
    {"ur", 1256}, {"et", 1257}, {"lv", 1257}, {"lt", 1257}, {"vi", 1258}, {"th", 874},
};

} // namespace

unsigned CodePageOfLocale(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "zh") {
        const std::string_view territory = locale.substr(language.size());
        for (const std::string_view traditional : {"_TW", "_HK", "_MO"})
            if (territory.substr(0, 3) == traditional) return 950;
    }
    if (language == "sr" && locale.find("@latin") != std::string_view::npos) return 1250;
    for (const TLanguagePage& entry : LanguagePages)
        if (entry.Language == language) return entry.Number;
    return 1252;
}

std::optional<unsigned> ParseCodePageChoice(std::string_view text) {
    if (text == "auto") return 0u;
    for (const unsigned number : TCodePage::Numbers)
        if (text == std::to_string(number)) return number;
    return std::nullopt;
}

std::string AcceptedCodePages() {
    std::string list = "auto";
    for (const unsigned number : TCodePage::Numbers)
        list += ", " + std::to_string(number);
    return list;
}

} // namespace platform
