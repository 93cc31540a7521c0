// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/TSections.h"

#include "platform/CompareText.h"

#include <algorithm>

namespace {
constexpr std::size_t IndexThreshold = 64;
// Up to this many lines the quadratic moves of an insertion cost less than
// the sort's allocation.
constexpr std::size_t InsertionLimit = 64;

bool LineHasKey(std::string_view line, std::string_view key) {
    return line.size() > key.size() && line[key.size()] == '=' && line.compare(0, key.size(), key) == 0;
}
} // namespace

void TSections::Finish(const platform::TCodePage& page) {
    const platform::TLessIgnoreCase less{&page};
    if (Lines.size() <= InsertionLimit) {
        // The small sections of a normal database: inserting each line into
        // the sorted front part, found by binary search, and dropping a line
        // equal to one already there, is the sorted list that ignores
        // duplicates, done in place without the merge sort's buffer.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            const std::string_view line = Lines[i];
            const auto front = Lines.begin();
            const auto at = std::lower_bound(front, front + static_cast<std::ptrdiff_t>(kept), line, less);
            if (at != front + static_cast<std::ptrdiff_t>(kept) &&
                platform::CompareIgnoreCase(page, *at, line) == 0)
                continue;
            std::move_backward(at, front + static_cast<std::ptrdiff_t>(kept),
                               front + static_cast<std::ptrdiff_t>(kept + 1));
            *at = line;
            ++kept;
        }
        Lines.resize(kept);
    } else {
        // A stable sort followed by keeping the first of each run of equal
        // lines gives exactly the list that inserting one line at a time into
        // a sorted list that ignores duplicates would give, in n log n.
        std::stable_sort(Lines.begin(), Lines.end(), less);
        auto end = std::unique(Lines.begin(), Lines.end(), [&page](std::string_view a, std::string_view b) {
            return platform::CompareIgnoreCase(page, a, b) == 0;
        });
        Lines.erase(end, Lines.end());
    }
    Lines.shrink_to_fit();
}

const TSections::TKeyIndex& TSections::KeyIndex() const {
    if (Index) return *Index;
    Index = std::make_unique<TKeyIndex>();
    // Only the text before a line's first "=": a key without "=" can match a
    // line only there. Indexing every "=" would put up to 254 keys per line
    // into the map, gigabytes for a damaged file of "=" runs.
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::string_view line = Lines[i];
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            Index->try_emplace(line.substr(0, equals), static_cast<std::uint32_t>(i));
    }
    return *Index;
}

std::optional<std::string_view> TSections::Find(std::string_view key) const {
    // Keys holding "=" (no caller of the catalogue asks for one) take the scan.
    if (Lines.size() >= IndexThreshold && key.find('=') == std::string_view::npos) {
        const TKeyIndex& index = KeyIndex();
        const auto hit = index.find(key);
        if (hit == index.end()) return std::nullopt;
        return Lines[hit->second].substr(key.size() + 1);
    }
    for (const std::string_view line : Lines)
        if (LineHasKey(line, key)) return line.substr(key.size() + 1);
    return std::nullopt;
}
