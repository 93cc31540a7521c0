// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The one-pass term matcher: every pattern that occurs is reported, in the
// table form and in the walked trie alike, whole or fed in two pieces.
#include "search/TTermMatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Found = std::set<std::uint32_t>;

Found Expected(const std::vector<std::string>& patterns, std::string_view text) {
    Found found;
    for (std::uint32_t p = 0; p < patterns.size(); ++p)
        if (text.find(patterns[p]) != std::string_view::npos) found.insert(p);
    return found;
}

// What the matcher reports for `text` fed as text[0, cut) then text[cut, end).
Found Reported(const TTermMatcher& matcher, std::string_view text, std::size_t cut) {
    Found found;
    const auto add = [&found](std::uint32_t pattern) { found.insert(pattern); };
    const TTermMatcher::TState middle = matcher.Feed(TTermMatcher::Start(), text.substr(0, cut), add);
    matcher.Feed(middle, text.substr(cut), add);
    return found;
}

std::vector<std::string_view> Views(const std::vector<std::string>& patterns) {
    return {patterns.begin(), patterns.end()};
}

TEST(TermMatcher, PatternsThatOverlapAndEndInsideEachOther) {
    // "she" ends in "he", "hers" runs on from "he": every ending is reported.
    // The second set shares its first byte, which is then looked for alone.
    const std::vector<std::string> sets[] = {{"he", "she", "his", "hers", "e", "ushers!"},
                                             {"aab", "ab", "a\xE9", "abab"}};
    const std::string_view texts[] = {"ushers", "ushers!", "h",      "hishe",  "",     "sh", "xyz",
                                      "hhers",  "aaab",    "xxabab", "ba\xE9", "bbbb", "aa"};
    for (const std::vector<std::string>& patterns : sets) {
        const TTermMatcher table(Views(patterns));
        const TTermMatcher walked(Views(patterns), nullptr, 0);
        ASSERT_TRUE(table.IsTable());
        ASSERT_FALSE(walked.IsTable());
        for (const std::string_view text : texts)
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                SCOPED_TRACE(testing::Message() << "[" << text << "] cut at " << cut);
                EXPECT_EQ(Reported(table, text, cut), Expected(patterns, text));
                EXPECT_EQ(Reported(walked, text, cut), Expected(patterns, text));
            }
    }
}

TEST(TermMatcher, RandomPatternsOverEveryByte) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 300; ++round) {
        // Rounds alternate between a small alphabet (many near-misses and
        // shared prefixes) and all 256 bytes (no byte left for the "other" class).
        const bool everyByte = round % 3 == 0;
        const auto byte = [&]() -> char {
            if (everyByte) return static_cast<char>(random() % 256);
            return "ab\0\xFF"[random() % 4];
        };
        std::set<std::string> distinct;
        const std::size_t wanted = 1 + random() % 12;
        while (distinct.size() < wanted) {
            std::string pattern(1 + random() % 5, ' ');
            for (char& c : pattern)
                c = byte();
            distinct.insert(pattern);
        }
        if (everyByte) { // every byte in some pattern
            std::string all;
            for (int b = 0; b < 256; ++b)
                all += static_cast<char>(b);
            distinct.insert(all);
        }
        const std::vector<std::string> patterns(distinct.begin(), distinct.end());
        const TTermMatcher table(Views(patterns));
        const TTermMatcher walked(Views(patterns), nullptr, 0);
        for (int text = 0; text < 30; ++text) {
            std::string subject(random() % 40, ' ');
            for (char& c : subject)
                c = byte();
            if (everyByte && text == 0) subject = "x" + patterns.back() + "y";
            const std::size_t cut = random() % (subject.size() + 1);
            const Found expected = Expected(patterns, subject);
            ASSERT_EQ(Reported(table, subject, cut), expected) << "round " << round;
            ASSERT_EQ(Reported(walked, subject, cut), expected) << "round " << round;
        }
    }
}

TEST(TermMatcher, ATableTooLargeForItsLimitIsNotBuilt) {
    const std::vector<std::string> patterns = {"abcdef", "xyz"};
    // 1 + 6 + 3 states, 10 byte classes (nine bytes and the others).
    EXPECT_TRUE(TTermMatcher(Views(patterns), nullptr, 100).IsTable());
    EXPECT_FALSE(TTermMatcher(Views(patterns), nullptr, 99).IsTable());
}

TEST(TermMatcher, NoPatternsReportNothing) {
    const TTermMatcher matcher({});
    EXPECT_TRUE(Reported(matcher, "anything at all", 3).empty());
}

} // namespace
