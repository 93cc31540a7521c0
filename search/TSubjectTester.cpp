// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TSubjectTester.h"

TCharacterStarts TCharacterStarts::For(const platform::TCodePage& page,
                                       const std::vector<std::string_view>& patterns) {
    TCharacterStarts starts;
    starts.Page = &page;
    starts.Lengths.assign(patterns.size(), 0);
    if (page.Kind() == platform::TCodePage::kSingleByte) return starts;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const std::string_view pattern = patterns[p];
        const bool continuation = !pattern.empty() && (static_cast<unsigned char>(pattern[0]) & 0xC0) == 0x80;
        if (page.Kind() == platform::TCodePage::kDoubleByte || continuation) {
            starts.Lengths[p] = static_cast<std::uint32_t>(pattern.size());
            starts.Any = true;
        }
    }
    return starts;
}

TSubjectTester::TSubjectTester(const TSearchForm& form, const TTermMatcher& matcher,
                               const TCharacterStarts* starts)
    : Matcher(matcher), Starts(starts != nullptr && starts->Any ? starts : nullptr), Value(form),
      Marks(form.Patterns().size(), 0) {}

void TSubjectTester::Found(std::uint32_t pattern, std::uint64_t mark) {
    std::uint64_t& marked = Marks[pattern];
    if (marked == mark || marked == PrefixMark) return;
    marked = mark;
    Hits.push_back(pattern);
}

void TSubjectTester::FoundAt(std::uint32_t pattern, std::uint64_t mark, std::size_t text, std::size_t end) {
    const std::uint64_t marked = Marks[pattern];
    if (marked == mark || marked == PrefixMark) return;
    const std::uint32_t length = Starts->Lengths[pattern];
    if (length != 0 && !StartsCharacter(text, end, length)) return;
    Found(pattern, mark);
}

// Whether the pattern of `length` bytes that ends `end` bytes into Texts[text]
// starts where a character of its own text starts; it may start in an
// earlier text.
bool TSubjectTester::StartsCharacter(std::size_t text, std::size_t end, std::uint32_t length) const {
    std::size_t back = length;
    for (;;) {
        if (back <= end) return Starts->Page->IsCharStart(Texts[text], end - back);
        back -= end;
        if (text == 0) return false; // cannot happen: the pattern lies within the subject
        --text;
        end = Texts[text].size();
    }
}

void TSubjectTester::StartPrefix(std::span<const std::string_view> pieces) {
    // 64-bit marks: at one a subject they do not run out.
    PrefixMark = ++LastMark;
    Hits.clear();
    PrefixState = TTermMatcher::Start();
    if (Starts == nullptr) {
        for (const std::string_view piece : pieces)
            PrefixState = Matcher.Feed(PrefixState, piece,
                                       [this](std::uint32_t pattern) { Found(pattern, PrefixMark); });
    } else {
        Texts.assign(pieces.begin(), pieces.end());
        for (std::size_t t = 0; t < Texts.size(); ++t)
            PrefixState =
                Matcher.Feed(PrefixState, Texts[t], [this, t](std::uint32_t pattern, std::size_t end) {
                    FoundAt(pattern, PrefixMark, t, end);
                });
    }
    PrefixHits = Hits.size();
    Value.Share(Hits);
}

bool TSubjectTester::TestRest(std::string_view lowered) {
    const std::uint64_t mark = ++LastMark;
    Hits.resize(PrefixHits);
    if (Starts == nullptr) {
        Matcher.Feed(PrefixState, lowered, [this, mark](std::uint32_t pattern) { Found(pattern, mark); });
    } else {
        const std::size_t rest = Texts.size();
        Texts.push_back(lowered);
        Matcher.Feed(PrefixState, lowered, [this, mark, rest](std::uint32_t pattern, std::size_t end) {
            FoundAt(pattern, mark, rest, end);
        });
        Texts.pop_back();
    }
    return Value.With(std::span(Hits).subspan(PrefixHits));
}
