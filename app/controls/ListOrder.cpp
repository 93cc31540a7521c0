// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/controls/ListOrder.h"

#include "db/TNameIndex.h"
#include "platform/CompareText.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

QCollator ListCollator() {
    // The user's locale; the C locale states no language, and Windows has
    // none like it: there, the language-neutral order of English.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QString Unicode(std::string_view text, const platform::TCodePage& page) {
    const std::u16string wide = platform::AnsiToUtf16(page, text);
    return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
}

int CompareTies(std::string_view a, std::string_view b, const platform::TCodePage& page) {
    const int lowered = platform::CompareIgnoreCase(page, a, b);
    return lowered != 0 ? lowered : a.compare(b);
}

} // namespace

void SortListItems(std::vector<std::string_view>& items, const platform::TCodePage& page) {
    if (items.size() < 2) return;
    // An artist's tracks repeat their names a great deal: each distinct text
    // gets its collation key once, and the distinct texts are sorted by
    // those precomputed keys, the full comparison only for ties.
    TNameIndex distinctIndex;
    std::vector<std::string_view> distinct;
    std::vector<std::uint32_t> itemDistinct(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto [index, isNew] =
            distinctIndex.TryEmplace(items[i], static_cast<std::uint32_t>(distinct.size()));
        if (isNew) distinct.push_back(items[i]);
        itemDistinct[i] = index;
    }
    const QCollator collator = ListCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    for (const std::string_view text : distinct)
        keys.push_back(collator.sortKey(Unicode(text, page)));
    std::vector<std::uint32_t> order(distinct.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = keys[a].compare(keys[b]);
        if (c != 0) return c < 0;
        return CompareTies(distinct[a], distinct[b], page) < 0;
    });
    // Each item goes to its text's place; equal items in the order they came.
    std::vector<std::uint32_t> start(distinct.size() + 1, 0);
    std::vector<std::uint32_t> rank(distinct.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        rank[order[r]] = static_cast<std::uint32_t>(r);
    for (const std::uint32_t d : itemDistinct)
        ++start[rank[d] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::string_view> sorted(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        sorted[start[rank[itemDistinct[i]]]++] = items[i];
    items = std::move(sorted);
}

std::size_t ListInsertPosition(const std::vector<std::string_view>& items, std::string_view item,
                               const platform::TCodePage& page) {
    const QCollator collator = ListCollator();
    const QString text = Unicode(item, page);
    const auto at =
        std::upper_bound(items.begin(), items.end(), item, [&](std::string_view a, std::string_view b) {
            const int c = collator.compare(text, Unicode(b, page));
            if (c != 0) return c < 0;
            return CompareTies(a, b, page) < 0;
        });
    return static_cast<std::size_t>(at - items.begin());
}
