// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Tests subjects (lower-cased, or as they are where the matcher lower-cases
// as it goes) against a compiled expression: one pass of the
// term matcher over the subject collects the terms that occur in it, and
// only a subject with such terms has its value worked out; every other one
// has the base value.
//
// A subject may come in two parts, a prefix shared by many subjects and a
// rest for each: the prefix is matched once, and each rest from the state
// after it, so a term that runs from the prefix into the rest is found too.
// The prefix may itself come in pieces (artist, blank, title, blank).
//
// Where the code page asks for it (TCharacterStarts), a pattern counts only
// where a character starts. Each piece and the rest are texts of their own:
// their characters are counted from their own first byte.
#include "platform/CodePage.h"
#include "search/TFormValue.h"
#include "search/TSearchForm.h"
#include "search/TTermMatcher.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Which patterns count only where a character of the subject starts: in a
// double-byte page every one (its bytes could also stand across a trail
// byte and the character after it); in UTF-8 one that begins with a
// continuation byte (it could start inside a character); in a single-byte
// page none.
struct TCharacterStarts {
    const platform::TCodePage* Page = nullptr;
    std::vector<std::uint32_t> Lengths; // per pattern: its length where the rule holds for it, else 0
    bool Any = false;

    static TCharacterStarts For(const platform::TCodePage& page,
                                const std::vector<std::string_view>& patterns);
};

class TSubjectTester {
  public:
    TSubjectTester(const TSearchForm& form, const TTermMatcher& matcher,
                   const TCharacterStarts* starts = nullptr);

    // Matches the prefix that the next subjects share ("artist title "),
    // given in pieces. The pieces must stay valid while the rests are tested.
    void StartPrefix(std::span<const std::string_view> pieces);
    void StartPrefix(std::string_view lowered) {
        StartPrefix(std::span<const std::string_view>(&lowered, 1));
    }
    // Whether the prefix followed by `lowered` satisfies the expression.
    bool TestRest(std::string_view lowered);
    // Whether `lowered` alone satisfies the expression.
    bool Test(std::string_view lowered) {
        StartPrefix(std::string_view());
        return TestRest(lowered);
    }

  private:
    // Adds a pattern found under the given mark unless it is marked already.
    void Found(std::uint32_t pattern, std::uint64_t mark);
    // The same for a pattern that ends `end` bytes into the text of number
    // `text` (of Texts), where the character rule may refuse it.
    void FoundAt(std::uint32_t pattern, std::uint64_t mark, std::size_t text, std::size_t end);
    bool StartsCharacter(std::size_t text, std::size_t end, std::uint32_t length) const;

    const TTermMatcher& Matcher;
    const TCharacterStarts* Starts;
    TFormValue Value;
    // The mark a pattern got when last found: the prefix's or a rest's, so
    // that each pattern enters Hits once per subject.
    std::vector<std::uint64_t> Marks;
    std::uint64_t LastMark = 0;
    std::uint64_t PrefixMark = 0;
    std::vector<std::uint32_t> Hits; // the prefix's first
    std::size_t PrefixHits = 0;
    TTermMatcher::TState PrefixState = TTermMatcher::Start();
    // With the character rule: the prefix's pieces, then the rest.
    std::vector<std::string_view> Texts;
};
