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
#include <optional>
#include <thread>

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

// Parts of at least a few thousand texts, one a thread.
std::size_t PartsFor(std::size_t count) {
    constexpr std::size_t PartSize = 1024;
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    return std::clamp<std::size_t>(count / PartSize, 1, threads);
}

template <class TWork> void RunParts(std::size_t parts, const TWork& work) {
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts; ++part)
        threads.emplace_back([&work, part] { work(part); });
    work(0);
    for (std::thread& thread : threads)
        thread.join();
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
    // The keys are made, and the texts sorted, in parts on threads of their
    // own (each with its collator): a big artist's hundred thousand distinct
    // tracks are mostly the making and comparing of their keys. The parts
    // are cut by splitters taken from a sample, so that they need no merge.
    const std::size_t parts = PartsFor(distinct.size());
    std::vector<std::optional<QCollatorSortKey>> keys(distinct.size());
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        const int c = keys[a]->compare(*keys[b]);
        if (c != 0) return c < 0;
        return CompareTies(distinct[a], distinct[b], page) < 0;
    };
    const auto from = [&](std::size_t part) { return distinct.size() * part / parts; };
    RunParts(parts, [&](std::size_t part) {
        const QCollator collator = ListCollator();
        for (std::size_t d = from(part); d < from(part + 1); ++d)
            keys[d].emplace(collator.sortKey(Unicode(distinct[d], page)));
    });
    std::vector<std::uint32_t> splitters;
    constexpr std::size_t SamplesPerPart = 64;
    for (std::size_t s = 0; s < parts * SamplesPerPart && parts > 1; ++s)
        splitters.push_back(static_cast<std::uint32_t>(distinct.size() * s / (parts * SamplesPerPart)));
    std::sort(splitters.begin(), splitters.end(), before);
    std::vector<std::uint32_t> cuts; // parts - 1 of them
    for (std::size_t part = 1; part < parts; ++part)
        cuts.push_back(splitters[part * SamplesPerPart]);
    std::vector<std::uint32_t> partOf(distinct.size());
    RunParts(parts, [&](std::size_t part) {
        for (std::size_t d = from(part); d < from(part + 1); ++d)
            partOf[d] = static_cast<std::uint32_t>(
                std::upper_bound(cuts.begin(), cuts.end(), static_cast<std::uint32_t>(d), before) -
                cuts.begin());
    });
    std::vector<std::size_t> partStart(parts + 1, 0);
    for (const std::uint32_t part : partOf)
        ++partStart[part + 1];
    std::partial_sum(partStart.begin(), partStart.end(), partStart.begin());
    std::vector<std::uint32_t> order(distinct.size());
    std::vector<std::size_t> fill(partStart.begin(), partStart.end() - 1);
    for (std::uint32_t d = 0; d < distinct.size(); ++d)
        order[fill[partOf[d]]++] = d;
    RunParts(parts, [&](std::size_t part) {
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(partStart[part]),
                  order.begin() + static_cast<std::ptrdiff_t>(partStart[part + 1]), before);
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
