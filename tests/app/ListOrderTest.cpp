// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The sorted list boxes' order, however the sort is cut into parts: the same
// as a plain stable sort by the collation, then the catalogue's comparison,
// then the bytes; and a big list cut into runs by prefix shows exactly
// those rows, read before its runs are all sorted or after.
#include "app/models/ListOrder.h"
#include "app/models/CollationKeys.h"
#include "app/models/ListPrefixes.h"
#include "app/models/PartlySorted.h"
#include "db/TTrackList.h"
#include "platform/CompareText.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>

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
        // Each text once, in any order: sorted without the look for repeats.
        std::vector<std::string_view> once = expected;
        once.erase(std::unique(once.begin(), once.end()), once.end());
        std::vector<std::string_view> shuffled = once;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        SortDistinctListItems(shuffled, page);
        EXPECT_EQ(shuffled, once) << locale.name().toStdString();
    }
    QLocale::setDefault(kept);
}

// `utf8` in `page`, or nothing where the page lacks one of its characters.
std::string InPage(std::string_view utf8, const platform::TCodePage& page) {
    const platform::TCodePage& from = *platform::TCodePage::Find(65001);
    std::string out;
    for (std::size_t at = 0; at < utf8.size();)
        if (!page.Encode(from.Decode(utf8, at), out)) return {};
    return out;
}

TEST(ListOrder, ABigListCutIntoRunsShowsTheSortedRows) {
    // Texts that tie on their first characters, differ only in case or
    // accents, or meet what a collation weighs specially: contractions
    // (Catalan l·l, Danish aa, Czech ch), expansions (ß, æ), an ignorable
    // control character and soft hyphen, letters of two-byte weights.
    const char* const words[] = {"ab",
                                 "Ab",
                                 "aB",
                                 "\xC3\xA1"
                                 "b",
                                 "a b",
                                 "a-b",
                                 "a\x01"
                                 "b",
                                 "a\xC2\xAD"
                                 "b",
                                 "aa",
                                 "Aa",
                                 "\xC3\xA5",
                                 "ch",
                                 "cz",
                                 "h",
                                 "l\xC2\xB7l",
                                 "ll",
                                 "lz",
                                 "\xC3\x9F",
                                 "ss",
                                 "\xC3\xA6",
                                 "ae",
                                 "\xC3\x86on",
                                 "9",
                                 "10",
                                 "\xC3\xA4",
                                 "o",
                                 "\xC3\xB6",
                                 "i",
                                 "I",
                                 "\xC4\xB1",
                                 "\xD0\x9F\xD1\x80\xD0\xB8",
                                 "\xD0\xBF\xD1\x80\xD0\xB8",
                                 "\xE2\x82\xAC",
                                 "\xE6\x97\xA5\xE6\x9C\xAC",
                                 "Angel sky blue",
                                 "angel sky Blue",
                                 "Angel sky bl\xC3\xBC"
                                 "e"};
    const QLocale kept;
    const struct {
        QLocale Locale;
        unsigned Page;
    } cases[] = {{QLocale(QLocale::C), 1252},
                 {QLocale(QLocale::Catalan, QLocale::Spain), 1252},
                 {QLocale(QLocale::Danish, QLocale::Denmark), 1252},
                 {QLocale(QLocale::Czech, QLocale::CzechRepublic), 1250},
                 {QLocale(QLocale::Turkish, QLocale::Turkey), 1254},
                 {QLocale(QLocale::Russian, QLocale::Russia), 1251},
                 {QLocale(QLocale::C), 65001},
                 {QLocale(QLocale::Japanese, QLocale::Japan), 932}};
    for (const auto& [locale, number] : cases) {
        QLocale::setDefault(locale);
        const platform::TCodePage& page = *platform::TCodePage::Find(number);
        const std::string where = locale.name().toStdString() + " " + std::to_string(number);
        std::vector<std::string> inPage;
        for (const char* word : words)
            if (std::string text = InPage(word, page); !text.empty()) inPage.push_back(text);
        // All texts in one buffer, as a catalogue keeps its file's.
        std::mt19937 random(29);
        std::string buffer;
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        for (int i = 0; i < 6000; ++i) {
            const std::string item = inPage[random() % inPage.size()] + (random() % 2 ? " " : "") +
                                     inPage[random() % inPage.size()];
            spans.emplace_back(buffer.size(), item.size());
            buffer += item;
        }
        std::vector<std::string_view> items;
        for (const auto& [at, length] : spans)
            items.push_back(std::string_view(buffer).substr(at, length));
        std::vector<std::string_view> expected = items;
        SortListItems(expected, page);

        // Every text's prefix, from the table or its key, is its key's.
        const TListPrefixes prefixes(page, ListLocale());
        TListPrefixes::TReader reader(prefixes);
        TCollationKeys keys(ListLocale());
        std::vector<TPartlySorted::TShare> shares(3);
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string key;
            keys.Append(platform::AnsiToUtf16(page, items[i]), key);
            const std::uint16_t prefix = reader.Of(items[i]);
            ASSERT_EQ(prefix, TListPrefixes::FromKey(key)) << where << ": " << items[i];
            TPartlySorted::TShare& share = shares[i * shares.size() / items.size()];
            share.Texts.push_back(TTrackList::Pack(buffer.data(), items[i]));
            share.Prefixes.push_back(prefix);
        }
        const TPartlySorted list(buffer, page, shares);
        ASSERT_EQ(list.size(), expected.size()) << where;
        ASSERT_GT(list.Runs(), 2u) << where;
        // Rows far apart read first: only their runs are sorted, and they are
        // already the sorted list's; the rest is read while a thread sorts
        // the runs behind, and again after.
        const std::size_t last = expected.size() - 1;
        for (const std::size_t row : {last, last / 2, std::size_t{0}})
            EXPECT_EQ(list[row].data(), expected[row].data()) << where << " row " << row;
        EXPECT_LT(list.SortedRuns(), list.Runs()) << where;
        const std::atomic<bool> stop = true;
        EXPECT_FALSE(list.SortAll(&stop));
        std::thread behind([&list] { EXPECT_TRUE(list.SortAll(nullptr)); });
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::size_t row = (i * 7919) % expected.size();
            ASSERT_EQ(list[row].data(), expected[row].data()) << where << " row " << row;
        }
        behind.join();
        EXPECT_EQ(list.SortedRuns(), list.Runs());
        for (std::size_t row = 0; row < expected.size(); ++row)
            ASSERT_EQ(list[row].data(), expected[row].data()) << where << " row " << row;
    }
    QLocale::setDefault(kept);
}

} // namespace
