// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TSubjectTester.h"

TSubjectTester::TSubjectTester(const TSearchForm& form, const TTermMatcher& matcher)
    : Matcher(matcher), Value(form), Marks(form.Patterns().size(), 0) {}

void TSubjectTester::Found(std::uint32_t pattern, std::uint64_t mark) {
    std::uint64_t& marked = Marks[pattern];
    if (marked == mark || marked == PrefixMark) return;
    marked = mark;
    Hits.push_back(pattern);
}

void TSubjectTester::StartPrefix(std::span<const std::string_view> pieces) {
    // 64-bit marks: at one a subject they do not run out.
    PrefixMark = ++LastMark;
    Hits.clear();
    PrefixState = TTermMatcher::Start();
    for (const std::string_view piece : pieces)
        PrefixState =
            Matcher.Feed(PrefixState, piece, [this](std::uint32_t pattern) { Found(pattern, PrefixMark); });
    PrefixHits = Hits.size();
    Value.Share(Hits);
}

bool TSubjectTester::TestRest(std::string_view lowered) {
    const std::uint64_t mark = ++LastMark;
    Hits.resize(PrefixHits);
    Matcher.Feed(PrefixState, lowered, [this, mark](std::uint32_t pattern) { Found(pattern, mark); });
    return Value.With(std::span(Hits).subspan(PrefixHits));
}
