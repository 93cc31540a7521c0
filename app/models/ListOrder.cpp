// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/ListOrder.h"

#include "app/models/CollationKeys.h"
#include "app/models/ParallelParts.h"
#include "db/TNameIndex.h"
#include "platform/CompareText.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <string>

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

// Parts of at least a thousand texts.
std::size_t TextParts(std::size_t count) {
    return PartsFor(count, 1024);
}

// The distinct texts of a list, and for each item the number of its text.
struct TDistinct {
    std::vector<std::string_view> Texts;
    std::vector<std::uint32_t> OfItem;
};

// An artist's tracks repeat their names a great deal: each distinct text
// gets its collation key once. The texts are shared out among the threads
// by their hash, so that each looks up its own share in a table of its own.
TDistinct DistinctTexts(const std::vector<std::string_view>& items, std::size_t parts) {
    std::vector<std::size_t> hashes(items.size());
    RunParts(parts, [&](std::size_t part) {
        for (std::size_t i = PartStart(items.size(), parts, part);
             i < PartStart(items.size(), parts, part + 1); ++i)
            hashes[i] = TNameIndex::HashOf(items[i]);
    });
    // Bits of the hash that the tables' own slots and tags do not use.
    const auto shareOf = [parts](std::size_t hash) {
        return static_cast<std::size_t>(((static_cast<std::uint64_t>(hash) >> 16) & 0xFFFF) * parts >> 16);
    };
    std::vector<std::vector<std::string_view>> shareTexts(parts);
    std::vector<std::uint32_t> local(items.size());
    RunParts(parts, [&](std::size_t share) {
        TNameIndex index;
        index.Reserve(items.size() / parts + 16);
        std::vector<std::string_view>& texts = shareTexts[share];
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (shareOf(hashes[i]) != share) continue;
            const auto [number, isNew] =
                index.TryEmplace(items[i], hashes[i], static_cast<std::uint32_t>(texts.size()));
            if (isNew) texts.push_back(items[i]);
            local[i] = number;
        }
    });
    std::vector<std::uint32_t> first(parts + 1, 0);
    TDistinct distinct;
    for (std::size_t share = 0; share < parts; ++share) {
        first[share + 1] = first[share] + static_cast<std::uint32_t>(shareTexts[share].size());
        distinct.Texts.insert(distinct.Texts.end(), shareTexts[share].begin(), shareTexts[share].end());
    }
    distinct.OfItem.resize(items.size());
    RunParts(parts, [&](std::size_t part) {
        for (std::size_t i = PartStart(items.size(), parts, part);
             i < PartStart(items.size(), parts, part + 1); ++i)
            distinct.OfItem[i] = first[shareOf(hashes[i])] + local[i];
    });
    return distinct;
}

// A distinct text with the first bytes of its key, most significant first:
// most comparisons end on these without reading the key.
struct TKeyed {
    std::uint64_t Prefix = 0;
    std::uint32_t Distinct = 0;
};

std::uint64_t PrefixOf(std::string_view key) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

// The ranks of the distinct texts in list order: the keys are made, and the
// texts sorted, in parts on threads of their own (a big artist's hundred
// thousand distinct tracks are mostly the making and comparing of their
// keys). Each part's keys lie end to end in one string; the parts of the
// sort are cut by splitters taken from a sample, so that they need no merge.
std::vector<std::uint32_t> RanksOf(const std::vector<std::string_view>& distinct, std::size_t parts,
                                   const platform::TCodePage& page, const std::atomic<bool>* stop) {
    const std::size_t count = distinct.size();
    const std::string locale = ListLocale();
    std::vector<std::string> partKeys(parts);
    std::vector<std::string_view> keys(count);
    std::vector<TKeyed> keyed(count);
    RunParts(parts, [&](std::size_t part) {
        TCollationKeys collation(locale);
        std::string& bytes = partKeys[part];
        std::vector<std::size_t> ends;
        const std::size_t from = PartStart(count, parts, part);
        const std::size_t to = PartStart(count, parts, part + 1);
        for (std::size_t d = from; d < to; ++d) {
            // Making the keys is most of the work: the place to give up.
            if (stop != nullptr && (d & 1023) == 0 && stop->load(std::memory_order_relaxed)) return;
            collation.Append(platform::AnsiToUtf16(page, distinct[d]), bytes);
            ends.push_back(bytes.size());
        }
        std::size_t begin = 0;
        for (std::size_t d = from; d < to; ++d) {
            const std::size_t end = ends[d - from];
            keys[d] = std::string_view(bytes).substr(begin, end - begin);
            keyed[d] = {PrefixOf(keys[d]), static_cast<std::uint32_t>(d)};
            begin = end;
        }
    });
    if (stop != nullptr && stop->load()) { // some keys not made: any ranks will do
        std::vector<std::uint32_t> rank(count);
        std::iota(rank.begin(), rank.end(), 0u);
        return rank;
    }
    const auto before = [&](const TKeyed& a, const TKeyed& b) {
        if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
        const int c = keys[a.Distinct].compare(keys[b.Distinct]);
        if (c != 0) return c < 0;
        return CompareTies(distinct[a.Distinct], distinct[b.Distinct], page) < 0;
    };
    std::vector<TKeyed> splitters;
    constexpr std::size_t SamplesPerPart = 64;
    for (std::size_t s = 0; s < parts * SamplesPerPart && parts > 1; ++s)
        splitters.push_back(keyed[count * s / (parts * SamplesPerPart)]);
    std::sort(splitters.begin(), splitters.end(), before);
    std::vector<TKeyed> cuts; // parts - 1 of them
    for (std::size_t part = 1; part < parts; ++part)
        cuts.push_back(splitters[part * SamplesPerPart]);
    std::vector<std::uint32_t> partOf(count);
    RunParts(parts, [&](std::size_t part) {
        for (std::size_t d = PartStart(count, parts, part); d < PartStart(count, parts, part + 1); ++d)
            partOf[d] = static_cast<std::uint32_t>(
                std::upper_bound(cuts.begin(), cuts.end(), keyed[d], before) - cuts.begin());
    });
    std::vector<std::size_t> partBegin(parts + 1, 0);
    for (const std::uint32_t part : partOf)
        ++partBegin[part + 1];
    std::partial_sum(partBegin.begin(), partBegin.end(), partBegin.begin());
    std::vector<TKeyed> order(count);
    std::vector<std::size_t> fill(partBegin.begin(), partBegin.end() - 1);
    for (std::size_t d = 0; d < count; ++d)
        order[fill[partOf[d]]++] = keyed[d];
    std::vector<std::uint32_t> rank(count);
    RunParts(parts, [&](std::size_t part) {
        const auto begin = order.begin() + static_cast<std::ptrdiff_t>(partBegin[part]);
        const auto end = order.begin() + static_cast<std::ptrdiff_t>(partBegin[part + 1]);
        std::sort(begin, end, before);
        for (auto at = begin; at != end; ++at)
            rank[at->Distinct] = static_cast<std::uint32_t>(at - order.begin());
    });
    return rank;
}

} // namespace

std::string ListLocale() {
    return ListCollator().locale().bcp47Name().toStdString();
}

std::vector<std::uint32_t> ListOrderOf(const std::vector<std::string_view>& items,
                                       const platform::TCodePage& page, const std::atomic<bool>* stop) {
    std::vector<std::uint32_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), 0u);
    if (items.size() < 2) return positions;
    const std::size_t parts = TextParts(items.size());
    const TDistinct distinct = DistinctTexts(items, parts);
    const std::vector<std::uint32_t> rank =
        RanksOf(distinct.Texts, TextParts(distinct.Texts.size()), page, stop);
    // Each item goes to its text's place; equal items in the order they came.
    std::vector<std::uint32_t> start(distinct.Texts.size() + 1, 0);
    for (const std::uint32_t d : distinct.OfItem)
        ++start[rank[d] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    for (std::size_t i = 0; i < items.size(); ++i)
        positions[start[rank[distinct.OfItem[i]]]++] = static_cast<std::uint32_t>(i);
    return positions;
}

void SortListItems(std::vector<std::string_view>& items, const platform::TCodePage& page) {
    if (items.size() < 2) return;
    const std::vector<std::uint32_t> positions = ListOrderOf(items, page);
    std::vector<std::string_view> sorted(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        sorted[i] = items[positions[i]];
    items = std::move(sorted);
}

void SortDistinctListItems(std::vector<std::string_view>& items, const platform::TCodePage& page) {
    if (items.size() < 2) return;
    const std::vector<std::uint32_t> rank = RanksOf(items, TextParts(items.size()), page, nullptr);
    std::vector<std::string_view> sorted(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        sorted[rank[i]] = items[i];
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
