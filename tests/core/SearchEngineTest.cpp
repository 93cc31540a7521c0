// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The search expression language: tokenizer, left-to-right grammar, syntax
// errors, lower-casing and the bounds on very long or deeply nested input.
#include "search/TSearchEngine.h"

#include "platform/CharLower.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

enum TOutcome { False, True, Bad };

struct TCase {
    std::string_view Expression;
    std::string_view Subject;
    TOutcome Expected;
};

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Checks one expression against one subject: well-formedness, the value, and
// that nothing carries over from an evaluation of another subject.
void Check(std::string_view expression, std::string_view subject, TOutcome expected) {
    SCOPED_TRACE(testing::Message() << "expression [" << expression.substr(0, 60) << "] subject [" << subject
                                    << "]");
    TSearchEngine engine(expression, platform::TCodePage::Windows1252());
    EXPECT_EQ(engine.IsValid(), expected != Bad);
    EXPECT_EQ(engine.Evaluate(subject), expected == True);
    engine.Evaluate("a b c d"); // any other subject in between
    EXPECT_EQ(engine.Evaluate(subject), expected == True);
    EXPECT_EQ(engine.IsValid(), expected != Bad);
}

const TCase Cases[] = {
    // An expression without tokens is true of everything.
    {""sv, "anything"sv, True},
    {""sv, ""sv, True},
    {" \t\r\n\x01"sv, "x"sv, True},
    {"\""sv, "x"sv, True}, // a quote as the last character is the end
    {" \t\""sv, ""sv, True},
    {"a \""sv, "a"sv, True}, // a, then the end
    {"a \""sv, "b"sv, False},
    // Blanks are codes 0 to 32; bytes from 128 up are characters.
    {"\x01"
     "a"sv,
     "a"sv, True},
    {"\xA0"sv, "x"sv, False},
    {"\xA0"sv, "x\xA0"sv, True},
    // Only the space and the operators end a word; a later quote is part of it.
    {"a\""sv, "xa\"y"sv, True},
    {"a\""sv, "a"sv, False},
    {"a\tb"sv, "b a"sv, False},
    {"a\tb"sv, "xa\tb"sv, True},
    {"ab\"c d\""sv, "ab\"c d\""sv, True},
    {"ab\"c d\""sv, "abc d"sv, False},
    {"ab!c"sv, "ab"sv, True}, // ab & !c
    {"ab!c"sv, "abc"sv, False},
    // Phrases: verbatim, operators and blanks included; open ones run to the end.
    {"\"  "sv, "x  y"sv, True},
    {"\"  "sv, "x y"sv, False},
    {"\"\""sv, ""sv, True}, // the empty phrase
    {"\"\" b"sv, "a"sv, False},
    {"\"a | b"sv, "a | b"sv, True},
    {"\"a | b"sv, "a"sv, False},
    {"\" a \""sv, "x a y"sv, True},
    {"\" a \""sv, "xa y"sv, False},
    {"\"a b\"c"sv, "c a b"sv, True}, // the phrase, then the word c
    {"\"a b\"c"sv, "a b"sv, False},
    {"\"y p\""sv, "party people"sv, True},
    // Strictly left to right, no precedence.
    {"a | b & c"sv, "a"sv, False},
    {"a | (b & c)"sv, "a"sv, True},
    {"a & b | c"sv, "c"sv, True},
    {"a | b c"sv, "c"sv, False},
    {"a | b c"sv, "a c"sv, True},
    {"!a b"sv, "b"sv, True},
    {"!a b"sv, "a b"sv, False},
    {"a !b"sv, "a"sv, True},
    {"a !b"sv, "a b"sv, False},
    {"a b"sv, "ba"sv, True},
    {"(a)(b)"sv, "ab"sv, True},
    {"a&b"sv, "a"sv, False},
    {"a(b|c)"sv, "ac"sv, True},
    {"a(b|c)"sv, "bc"sv, False},
    {"!(!a)"sv, "a"sv, True},
    {"!(!a)"sv, "x"sv, False},
    {"a|b"sv, "b"sv, True},
    // A ")" that closes nothing ends the expression; the rest is never read.
    {"a)"sv, "a"sv, True},
    {"a ) b"sv, "a"sv, True},
    {"(a)) b"sv, "a"sv, True},
    {"a ) & | ("sv, "a"sv, True},
    // Syntax errors where a unary is wanted ...
    {")"sv, "a"sv, Bad},
    {"()"sv, "a"sv, Bad},
    {"( )"sv, "a"sv, Bad},
    {"& a"sv, "a"sv, Bad},
    {"| a"sv, "a"sv, Bad},
    {"a &"sv, "a"sv, Bad},
    {"a |"sv, "a"sv, Bad},
    {"a & | b"sv, "a b"sv, Bad},
    {"a | & b"sv, "a b"sv, Bad},
    {"a & )"sv, "a"sv, Bad},
    {"(& a)"sv, "a"sv, Bad},
    {"(|a)"sv, "a"sv, Bad},
    {"a ("sv, "a"sv, Bad},
    // ... where a factor is wanted after "!" ...
    {"!"sv, ""sv, Bad},
    {"a !"sv, "a"sv, Bad},
    {"!!a"sv, "b"sv, Bad},
    {"!)"sv, "a"sv, Bad},
    {"!&a"sv, "a"sv, Bad},
    {"!|a"sv, "a"sv, Bad},
    // ... and where ")" is wanted.
    {"(a"sv, "a"sv, Bad},
    {"((a)"sv, "a"sv, Bad},
    {"(a | b"sv, "b"sv, Bad},
    {"(\"a)"sv, "a)"sv, Bad}, // the phrase swallows the ")"
    // No short-circuit: a decided left side does not spare the rest its errors.
    {"a | (b &"sv, "a"sv, Bad},
    {"x & !!y"sv, "b"sv, Bad},
    // Matching: anywhere, byte for byte, after lower-casing with the code page's table.
    {"art"sv, "party"sv, True},
    {"abc"sv, "abc"sv, True},
    {"abcd"sv, "abc"sv, False},
    {"aab"sv, "aaab"sv, True},
    {"ab"sv, "xxa"sv, False},
    {"ab"sv, "xxab"sv, True},
    {"b"sv, "a\0b"sv, True},
    {"BLUE"sv, "Blue Moon"sv, True},
    {"blue"sv, "BLUE MOON"sv, True},
    {"\xC9t\xE9"sv, "\xE9T\xC9"sv, True}, // accented capitals both ways
    {"\x8A"sv, "\x9A"sv, True},           // S caron
    {"\xD7"sv, "\xF7"sv, False},          // the multiplication sign has no small form
    {"\xDF"sv, "ss"sv, False},
};

TEST(SearchEngine, ExpressionsAgainstSubjects) {
    for (const TCase& c : Cases)
        Check(c.Expression, c.Subject, c.Expected);
}

// The codes are part of the contract: one byte, in this order.
static_assert(sizeof(TTokenKind) == 1);
static_assert(tokOpen == 0 && tokClose == 1 && tokNot == 2 && tokAnd == 3 && tokOr == 4 && tokTerm == 5 &&
              tokEnd == 6);

TEST(SearchEngine, APhraseMatchesWhereTheLowerCasedSubjectHoldsIt) {
    // A small alphabet makes near-misses common; lengths cross the eight-byte steps.
    const std::string_view alphabet = "abAB \xC9\xE9\xE1\x80";
    std::mt19937 random(20261222);
    const auto text = [&](std::size_t length) {
        std::string made;
        for (std::size_t i = 0; i < length; ++i)
            made += alphabet[random() % alphabet.size()];
        return made;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string subject = text(random() % 40);
        const std::string term = text(1 + random() % 6);
        const platform::TCodePage& page = platform::TCodePage::Windows1252();
        TSearchEngine engine("\"" + term + "\"", page);
        const bool expected =
            platform::AnsiLowerCase(page, subject).find(platform::AnsiLowerCase(page, term)) !=
            std::string::npos;
        ASSERT_EQ(engine.Evaluate(subject), expected) << "term [" << term << "] subject [" << subject << "]";
    }
}

TEST(SearchEngine, ParenthesesNestUpToTheBound) {
    const std::size_t bound = TSearchEngine::MaxDepth;
    Check(Repeat("(", bound) + "a" + Repeat(")", bound), "a", True);
    Check(Repeat("!(", bound) + "a" + Repeat(")", bound), "a", True); // an even number of nots
    Check(Repeat("(", bound + 1) + "a" + Repeat(")", bound + 1), "a", Bad);
    Check("(" + Repeat("(x)", 1000) + ")", "x", True); // the bound is on depth, not on count
}

TEST(SearchEngine, MillionCharacterExpressionsGiveAResultOrTheError) {
    const std::size_t half = 500'000;
    Check(Repeat("(", 2 * half), "a", Bad);
    Check(Repeat("!(", half) + "a" + Repeat(")", half), "a", Bad);
    Check(Repeat(")", 2 * half), "a", Bad);
    Check(Repeat("a|", half) + "b", "b", True);
    Check(Repeat("a|", half) + "b", "c", False);
    Check(Repeat("a ", half), "a", True);
    Check(Repeat("a &", half), "a", Bad);
    Check("a" + Repeat(")", 2 * half), "a", True);
    Check("\"" + Repeat("x", 2 * half), "xx", False);
}

} // namespace
