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
#include "search/TFormValue.h"
#include "search/TSearchForm.h"
#include "search/TTermMatcher.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class TSubjectTester {
  public:
    TSubjectTester(const TSearchForm& form, const TTermMatcher& matcher);

    // Matches the prefix that the next subjects share ("artist title "),
    // given in pieces.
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

    const TTermMatcher& Matcher;
    TFormValue Value;
    // The mark a pattern got when last found: the prefix's or a rest's, so
    // that each pattern enters Hits once per subject.
    std::vector<std::uint64_t> Marks;
    std::uint64_t LastMark = 0;
    std::uint64_t PrefixMark = 0;
    std::vector<std::uint32_t> Hits; // the prefix's first
    std::size_t PrefixHits = 0;
    TTermMatcher::TState PrefixState = TTermMatcher::Start();
};
