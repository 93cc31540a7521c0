// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TSearchEngine.h"

#include "platform/CharLower.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

constexpr std::uint64_t Every(unsigned char byte) {
    return 0x0101010101010101u * byte;
}

// 0x80 in each byte of `word` that is zero, nothing elsewhere.
std::uint64_t ZeroBytes(std::uint64_t word) {
    const std::uint64_t low7 = (word & Every(0x7F)) + Every(0x7F);
    return ~(low7 | word | Every(0x7F));
}

// Whether the term stands at `start`, whose first and last byte are known to match.
// Terms are short: a plain loop beats the set-up of a library compare.
bool MatchesAt(const char* start, std::string_view term) {
    for (std::size_t i = 1; i + 1 < term.size(); ++i)
        if (start[i] != term[i]) return false;
    return true;
}

// Whether `term` occurs in `text` as a contiguous run of bytes. Eight start
// positions a step are screened at once by the term's first and last byte;
// only where both agree are the bytes between compared.
bool Contains(std::string_view text, std::string_view term) {
    if (term.empty()) return true;
    if (term.size() > text.size()) return false;
    if (term.size() == 1) return std::memchr(text.data(), term.front(), text.size()) != nullptr;
    const char first = term.front();
    const char last = term.back();
    const std::size_t lastOffset = term.size() - 1;
    const std::size_t starts = text.size() - lastOffset;
    const char* const data = text.data();
    std::size_t at = 0;
    for (; at + 8 <= starts; at += 8) {
        std::uint64_t heads;
        std::uint64_t tails;
        std::memcpy(&heads, data + at, 8);
        std::memcpy(&tails, data + at + lastOffset, 8);
        std::uint64_t both = ZeroBytes((heads ^ Every(static_cast<unsigned char>(first))) |
                                       (tails ^ Every(static_cast<unsigned char>(last))));
        if (both == 0) continue;
        if constexpr (std::endian::native == std::endian::little) {
            // Byte k of the word is the start at + k: visit only the marked ones.
            for (; both != 0; both &= both - 1)
                if (MatchesAt(data + at + static_cast<std::size_t>(std::countr_zero(both)) / 8, term))
                    return true;
        } else {
            for (std::size_t k = at; k < at + 8; ++k)
                if (data[k] == first && data[k + lastOffset] == last && MatchesAt(data + k, term))
                    return true;
        }
    }
    for (; at < starts; ++at)
        if (data[at] == first && data[at + lastOffset] == last && MatchesAt(data + at, term)) return true;
    return false;
}

// Contains, at character starts only: in a double-byte page a term's bytes
// can also stand across two characters (a trail byte and the next one), and
// in UTF-8 a term that begins with a continuation byte inside a character.
bool ContainsCharacters(const platform::TCodePage& page, std::string_view text, std::string_view term) {
    if (term.empty() || page.Kind() == platform::TCodePage::kSingleByte) return Contains(text, term);
    const bool continuation = (static_cast<unsigned char>(term.front()) & 0xC0) == 0x80;
    if (page.Kind() == platform::TCodePage::kUtf8 && !continuation) return Contains(text, term);
    for (std::size_t from = 0;; ++from) {
        from = text.find(term, from);
        if (from == std::string_view::npos) return false;
        if (page.IsCharStart(text, from)) return true;
    }
}

} // namespace

TSearchEngine::TSearchEngine(std::string_view expression, const platform::TCodePage& page)
    : Page(page), Expression(platform::AnsiLowerCase(page, expression)) {}

bool TSearchEngine::IsValid() {
    Evaluate({});
    return !Error;
}

bool TSearchEngine::Evaluate(std::string_view subject) {
    // One pass that copies and lower-cases; the buffer only grows.
    SubjectBuffer.resize(subject.size());
    platform::AnsiLowerCopy(Page, subject, SubjectBuffer.data());
    return EvaluateLowered(SubjectBuffer);
}

bool TSearchEngine::EvaluateLowered(std::string_view lowered) {
    Subject = lowered;
    Rest = Expression;
    Error = false;
    Depth = 0;
    NextToken();
    if (Token == tokEnd) return true;
    const bool value = ParseExpression();
    return !Error && value;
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
        std::size_t length = 1;
        while (length < rest.size() && !EndsWord(rest[length]))
            ++length;
        TokenText = rest.substr(0, length);
        rest.remove_prefix(length);
    }
    Rest = rest;
}

bool TSearchEngine::SyntaxError() {
    Error = true;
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

// term := word | phrase
bool TSearchEngine::MatchTerm() {
    if (Token != tokTerm) return SyntaxError();
    const bool found = ContainsCharacters(Page, Subject, TokenText);
    NextToken();
    return found;
}

// factor := "(" expression ")" | term
bool TSearchEngine::ParseFactor() {
    if (Token == tokTerm) return MatchTerm();
    if (Token != tokOpen || Depth == MaxDepth) return SyntaxError();
    ++Depth;
    Expect(tokOpen);
    const bool value = ParseExpression();
    Expect(tokClose);
    --Depth;
    return value;
}

// unary := "!" factor | factor
bool TSearchEngine::ParseUnary() {
    if (Token == tokNot) {
        Expect(tokNot);
        return !ParseFactor();
    }
    if (Token == tokTerm || Token == tokOpen) return ParseFactor();
    return SyntaxError();
}

// expression := unary tail
bool TSearchEngine::ParseExpression() {
    const bool value = ParseUnary();
    return ParseTail(value);
}

// tail := ("|" | "&")? unary tail | (nothing, before ")" or the end)
// A loop rather than the rule's recursion: one step per operand would
// otherwise put one stack frame per operator on the stack.
bool TSearchEngine::ParseTail(bool value) {
    for (;;) {
        switch (Token) {
        case tokOr: {
            Expect(tokOr);
            const bool operand = ParseUnary();
            value = value || operand;
            break;
        }
        case tokAnd:
            Expect(tokAnd);
            [[fallthrough]];
        case tokTerm:
        case tokOpen:
        case tokNot: {
            const bool operand = ParseUnary();
            value = value && operand;
            break;
        }
        case tokClose:
        case tokEnd:
            return value;
        }
    }
}
