// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The compiled form against expressions whose value is known from the way
// they were made: random trees of terms, "!", "&", "|", implicit "&" and
// parentheses, written out as text, with their value worked out on the tree
// strictly from left to right.
#include "search/TSearchEngine.h"
#include "search/TSubjectTester.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A word as written and as matched (the engine ignores letter case).
struct TTerm {
    std::string_view Written;
    std::string_view Matched;
};
const TTerm Terms[] = {
    {"a", "a"}, {"B", "b"},   {"ab", "ab"}, {"bA", "ba"},       {"abc", "abc"},
    {"C", "c"}, {"cc", "cc"}, {"\"\"", ""}, {"\"a b\"", "a b"}, {"\"c a\"", "c a"},
};

struct TChain;

struct TOperand {
    int Op = 0; // 0 "&", 1 "|", 2 side by side; ignored for a chain's first operand
    bool Negated = false;
    const TTerm* Term = nullptr; // else Inner
    std::unique_ptr<TChain> Inner;
};

struct TChain {
    std::vector<TOperand> Operands;
};

class TMaker {
  public:
    explicit TMaker(std::uint32_t seed) : Random(seed) {}

    std::unique_ptr<TChain> Chain(int depth, std::size_t operands, std::size_t terms) {
        auto chain = std::make_unique<TChain>();
        for (std::size_t i = 0; i < operands; ++i) {
            TOperand operand;
            operand.Op = static_cast<int>(Random() % 3);
            operand.Negated = Random() % 3 == 0;
            if (depth > 0 && Random() % 4 == 0)
                operand.Inner = Chain(depth - 1, 1 + Random() % 4, terms);
            else
                operand.Term = &Terms[Random() % terms];
            chain->Operands.push_back(std::move(operand));
        }
        return chain;
    }

    std::uint32_t Next() { return static_cast<std::uint32_t>(Random()); }

  private:
    std::mt19937 Random;
};

std::string Text(const TChain& chain) {
    std::string text;
    for (std::size_t i = 0; i < chain.Operands.size(); ++i) {
        const TOperand& operand = chain.Operands[i];
        if (i > 0) text += operand.Op == 0 ? " & " : operand.Op == 1 ? "|" : " ";
        if (operand.Negated) text += "!";
        text +=
            operand.Term != nullptr ? std::string(operand.Term->Written) : "(" + Text(*operand.Inner) + ")";
    }
    return text;
}

bool Value(const TChain& chain, std::string_view subject) {
    bool value = false;
    for (std::size_t i = 0; i < chain.Operands.size(); ++i) {
        const TOperand& operand = chain.Operands[i];
        bool factor = operand.Term != nullptr ? subject.find(operand.Term->Matched) != std::string_view::npos
                                              : Value(*operand.Inner, subject);
        if (operand.Negated) factor = !factor;
        if (i == 0)
            value = factor;
        else if (operand.Op == 1)
            value = value || factor;
        else
            value = value && factor;
    }
    return value;
}

std::vector<std::string> Subjects(TMaker& maker) {
    std::vector<std::string> subjects{"", "a b c", "abc cc ba", "c a b"};
    for (int i = 0; i < 40; ++i) {
        std::string subject(maker.Next() % 10, ' ');
        for (char& c : subject)
            c = "abcABC "[maker.Next() % 7];
        subjects.push_back(subject);
    }
    return subjects;
}

std::string Lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return text;
}

void CheckAgainstTree(const TChain& tree, const std::vector<std::string>& subjects) {
    const std::string expression = Text(tree);
    TSearchEngine engine(expression, platform::TCodePage::Windows1252());
    ASSERT_TRUE(engine.IsValid()) << expression;
    for (const std::string& subject : subjects) {
        ASSERT_EQ(engine.Evaluate(subject), Value(tree, Lowered(subject)))
            << "expression [" << expression << "] subject [" << subject << "]";
    }
}

// Subjects in two parts, as the search gives a disc's tracks: each prefix is
// shared by several rests, and what it changes carries over to each of them
// and to nothing after it.
void CheckPrefixesAgainstTree(const TChain& tree, TMaker& maker) {
    const std::string expression = Text(tree);
    const TSearchEngine engine(expression, platform::TCodePage::Windows1252());
    ASSERT_TRUE(engine.IsValid()) << expression;
    TSubjectTester tester(engine.Form(), engine.Matcher());
    const std::vector<std::string> parts = Subjects(maker);
    for (int prefix = 0; prefix < 8; ++prefix) {
        const std::string shared = Lowered(parts[maker.Next() % parts.size()]);
        tester.StartPrefix(shared);
        for (int rest = 0; rest < 6; ++rest) {
            const std::string own = Lowered(parts[maker.Next() % parts.size()]);
            ASSERT_EQ(tester.TestRest(own), Value(tree, shared + own))
                << "expression [" << expression << "] prefix [" << shared << "] rest [" << own << "]";
        }
    }
}

TEST(SearchForm, NestedExpressionsAgreeWithTheirTrees) {
    TMaker maker(7);
    for (int round = 0; round < 400; ++round) {
        const auto tree = maker.Chain(4, 1 + maker.Next() % 6, std::size(Terms));
        CheckAgainstTree(*tree, Subjects(maker));
        CheckPrefixesAgainstTree(*tree, maker);
    }
}

TEST(SearchForm, FewTermsInManyPlaces) {
    // Hundreds of places for three terms: the values of sets of found terms
    // are remembered, and must stay right from one subject to the next.
    TMaker maker(11);
    for (int round = 0; round < 40; ++round) {
        const auto tree = maker.Chain(2, 100 + maker.Next() % 200, 3);
        CheckAgainstTree(*tree, Subjects(maker));
        CheckPrefixesAgainstTree(*tree, maker);
    }
}

TEST(SearchForm, DeepNestingAtTheBound) {
    // "!(" at every level down to the bound, an "|" and an "&" on the way up.
    const int depth = TSearchEngine::MaxDepth;
    std::string expression;
    for (int level = 0; level < depth; ++level)
        expression += level % 2 == 0 ? "!(" : "(";
    expression += "a";
    for (int level = depth; level-- > 0;)
        expression += level % 3 == 0 ? " | b)" : level % 3 == 1 ? " c)" : ")";
    TSearchEngine engine(expression, platform::TCodePage::Windows1252());
    ASSERT_TRUE(engine.IsValid());
    // Worked out from the innermost level outwards.
    const auto value = [&](std::string_view subject) {
        const auto has = [&](char c) { return subject.find(c) != std::string_view::npos; };
        bool v = has('a');
        for (int level = depth; level-- > 0;) {
            if (level % 3 == 0) v = v || has('b');
            if (level % 3 == 1) v = v && has('c');
            if (level % 2 == 0) v = !v;
        }
        return v;
    };
    for (const std::string_view subject : {"", "a", "b", "c", "ab", "ac", "bc", "abc"})
        EXPECT_EQ(engine.Evaluate(subject), value(subject)) << subject;
}

} // namespace
