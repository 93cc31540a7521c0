// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The sorted list boxes' order, however the sort is cut into parts: the same
// as a plain stable sort by the collation, then the catalogue's comparison,
// then the bytes.
#include "app/models/ListOrder.h"
#include "platform/CompareText.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

QString Unicode(std::string_view text, const platform::TCodePage& page) {
    const std::u16string wide = platform::AnsiToUtf16(page, text);
    return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
}

TEST(ListOrder, BigListsSortAsAPlainStableSortWould) {
    const platform::TCodePage& page = platform::TCodePage::Windows1252();
    // Many items, few of them distinct enough to share a part: words, their
    // case variants and accented forms, and exact repeats.
    const char* const words[] = {"love",
                                 "Love",
                                 "LOVE",
                                 "l\xF6ve",
                                 "L\xD6VE",
                                 "heart",
                                 "h\xE9"
                                 "art",
                                 "Zoe",
                                 "\xC9lodie",
                                 "elodie",
                                 "Eric",
                                 "   ",
                                 "9 lives",
                                 "a-b",
                                 "ab",
                                 "a b",
                                 "\xDF",
                                 "\xE5ngest",
                                 "\xC4pple",
                                 "cot\xE9",
                                 "c\xF4te",
                                 "Istanbul",
                                 "istanbul",
                                 "\xCFle"};
    std::mt19937 random(18);
    std::vector<std::string> storage;
    for (int i = 0; i < 30000; ++i) {
        std::string item = words[random() % std::size(words)];
        item += ' ';
        item += words[random() % std::size(words)];
        if (random() % 3 == 0) item += std::to_string(random() % 50);
        storage.push_back(item);
    }
    // Locales whose collations differ where these words do: the Swedish
    // letters after Z, French accents weighed from the end, the Turkish
    // dotted and dotless i.
    const QLocale kept;
    for (const QLocale& locale :
         {QLocale(QLocale::C), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::French, QLocale::Canada),
          QLocale(QLocale::Turkish, QLocale::Turkey)}) {
        QLocale::setDefault(locale);
        std::vector<std::string_view> items(storage.begin(), storage.end());
        std::vector<std::string_view> expected = items;
        QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                           : locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(expected.begin(), expected.end(), [&](std::string_view a, std::string_view b) {
            const int c = collator.compare(Unicode(a, page), Unicode(b, page));
            if (c != 0) return c < 0;
            const int lowered = platform::CompareIgnoreCase(page, a, b);
            return lowered != 0 ? lowered < 0 : a < b;
        });
        SortListItems(items, page);
        ASSERT_EQ(items.size(), expected.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Equal items must also keep their order: the very same views.
            ASSERT_EQ(items[i].data(), expected[i].data())
                << locale.name().toStdString() << " " << i << ": " << items[i] << " / " << expected[i];
        }
    }
    QLocale::setDefault(kept);
}

} // namespace
