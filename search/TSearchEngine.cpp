// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TSearchEngine.h"

#include "platform/CharLower.h"

#include <array>

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The kind of a one-character token; tokTerm for every other character.
TTokenKind OperatorKind(char c) {
    switch (c) {
    case '(':
        return tokOpen;
    case ')':
        return tokClose;
    case '!':
        return tokNot;
    case '&':
        return tokAnd;
    case '|':
        return tokOr;
    default:
        return tokTerm;
    }
}

// The characters after a word's first that end it: the five operators and the space.
constexpr std::array<bool, 256> WordEnds = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {'(', ')', '!', '&', '|', ' '})
        ends[c] = true;
    return ends;
}();

bool EndsWord(char c) {
    return WordEnds[static_cast<unsigned char>(c)];
}

} // namespace

TSearchEngine::TSearchEngine(std::string_view expression, const platform::TCodePage& page,
                             const TTermMatcher::TByteMap* fold)
    : Page(page), Expression(platform::AnsiLowerCase(page, expression)),
      Fold(page.ByteLowerTable() != nullptr ? fold : nullptr) {
    Rest = Expression;
    NextToken();
    // An expression without any token has no chain, and is true of everything.
    if (Token != tokEnd) ParseExpression();
    if (!Valid) Compiled = TSearchForm();
    Terms.emplace(Compiled.Patterns(), Fold);
    Starts = TCharacterStarts::For(Page, Compiled.Patterns());
    Tester.emplace(Compiled, *Terms, &Starts);
}

bool TSearchEngine::Evaluate(std::string_view subject) {
    if (!Valid) return false;
    if (Compiled.Patterns().empty()) return Compiled.Base();
    if (MatchesAnyCase()) return Tester->Test(subject);
    // One pass that copies and lower-cases; the buffer only grows.
    SubjectBuffer.resize(subject.size());
    platform::AnsiLowerCopy(Page, subject, SubjectBuffer.data());
    return Tester->Test(SubjectBuffer);
}

void TSearchEngine::NextToken() {
    // Works on a local copy of Rest, which the compiler keeps in registers.
    std::string_view rest = Rest;
    Token = tokEnd;
    TokenText = {};
    std::size_t skip = 0;
    while (skip < rest.size() && IsBlank(rest[skip]))
        ++skip;
    rest.remove_prefix(skip);
    if (rest.empty()) {
        Rest = rest;
        return;
    }
    const char first = rest.front();
    const TTokenKind kind = OperatorKind(first);
    if (kind != tokTerm) {
        Token = kind;
        rest.remove_prefix(1);
    } else if (first == '"') {
        rest.remove_prefix(1);
        if (!rest.empty()) { // else a quote at the very end is the end of the input
            Token = tokTerm;
            const std::size_t close = rest.find('"');
            if (close == std::string_view::npos) { // the phrase runs to the end
                TokenText = rest;
                rest = {};
            } else {
                TokenText = rest.substr(0, close);
                rest.remove_prefix(close + 1);
            }
        }
    } else {
        Token = tokTerm;
        // Character by character: in a double-byte page a trail byte may be
        // 0x7C, which is part of its character (ポ is 0x83 0x7C), not a "|".
        std::size_t length = Page.CharLength(rest, 0);
        while (length < rest.size() && !EndsWord(rest[length]))
            length += Page.CharLength(rest, length);
        TokenText = rest.substr(0, length);
        rest.remove_prefix(length);
    }
    Rest = rest;
}

bool TSearchEngine::SyntaxError() {
    Valid = false;
    Rest = {};
    TokenText = {};
    Token = tokEnd;
    return false;
}

void TSearchEngine::Expect(TTokenKind kind) {
    if (Token == kind)
        NextToken();
    else
        SyntaxError();
}

// factor := "(" expression ")" | term
TSearchEngine::TFactor TSearchEngine::ParseFactor() {
    TFactor factor;
    if (Token == tokTerm) {
        factor.Text = TokenText;
        NextToken();
        return factor;
    }
    if (Token != tokOpen || Depth == MaxDepth) {
        SyntaxError();
        return factor;
    }
    ++Depth;
    Expect(tokOpen);
    factor.IsChain = true;
    factor.Chain = ParseExpression();
    Expect(tokClose);
    --Depth;
    return factor;
}

// unary := "!" factor | factor
// The operand joins the chain being read, by "|" when `isOr`, else by "&".
void TSearchEngine::ParseUnary(bool isOr) {
    const bool negated = Token == tokNot;
    if (negated)
        Expect(tokNot);
    else if (Token != tokTerm && Token != tokOpen) {
        SyntaxError();
        return;
    }
    const TFactor factor = ParseFactor();
    if (factor.IsChain)
        Compiled.AddChain(factor.Chain, negated, isOr);
    else
        Compiled.AddTerm(factor.Text, negated, isOr);
}

// expression := unary tail
std::uint32_t TSearchEngine::ParseExpression() {
    Compiled.OpenChain();
    ParseUnary(false);
    ParseTail();
    return Compiled.CloseChain();
}

// tail := ("|" | "&")? unary tail | (nothing, before ")" or the end)
// A loop rather than the rule's recursion: one step per operand would
// otherwise put one stack frame per operator on the stack.
void TSearchEngine::ParseTail() {
    for (;;) {
        switch (Token) {
        case tokOr:
            Expect(tokOr);
            ParseUnary(true);
            break;
        case tokAnd:
            Expect(tokAnd);
            [[fallthrough]];
        case tokTerm:
        case tokOpen:
        case tokNot:
            ParseUnary(false);
            break;
        case tokClose:
        case tokEnd:
            return;
        }
    }
}
