#include "search/TSearchEngine.h"

#include "platform/CharLower.h"

#include <cstring>

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

bool EndsWord(char c) {
    return c == '(' || c == ')' || c == '!' || c == '&' || c == '|' || c == ' ';
}

// Whether `term` occurs in `text` as a contiguous run of bytes: memchr finds
// each candidate start, and the last byte is checked before the full compare,
// which spares most of the calls to memcmp.
bool Contains(std::string_view text, std::string_view term) {
    if (term.empty()) return true;
    if (term.size() > text.size()) return false;
    const char first = term.front();
    const char last = term.back();
    const std::size_t tail = term.size() - 1;
    const char* at = text.data();
    const char* const lastStart = text.data() + (text.size() - term.size());
    while (at <= lastStart) {
        const void* hit = std::memchr(at, first, static_cast<std::size_t>(lastStart - at) + 1);
        if (hit == nullptr) return false;
        at = static_cast<const char*>(hit);
        if (at[tail] == last && std::memcmp(at + 1, term.data() + 1, tail) == 0) return true;
        ++at;
    }
    return false;
}

} // namespace

TSearchEngine::TSearchEngine(std::string_view expression) : Expression(platform::AnsiLowerCase(expression)) {}

bool TSearchEngine::IsValid() {
    Evaluate({});
    return !Error;
}

bool TSearchEngine::Evaluate(std::string_view subject) {
    // One pass that copies and lower-cases; the buffer only grows.
    Subject.resize(subject.size());
    for (std::size_t i = 0; i < subject.size(); ++i)
        Subject[i] = static_cast<char>(platform::LowerTable[static_cast<unsigned char>(subject[i])]);
    Rest = Expression;
    Error = false;
    Depth = 0;
    NextToken();
    if (Token == tokEnd) return true;
    const bool value = ParseExpression();
    return !Error && value;
}

void TSearchEngine::NextToken() {
    Token = tokEnd;
    TokenText = {};
    std::size_t skip = 0;
    while (skip < Rest.size() && IsBlank(Rest[skip]))
        ++skip;
    Rest.remove_prefix(skip);
    if (Rest.empty()) return;
    switch (Rest.front()) {
    case '(':
        Token = tokOpen;
        break;
    case ')':
        Token = tokClose;
        break;
    case '!':
        Token = tokNot;
        break;
    case '&':
        Token = tokAnd;
        break;
    case '|':
        Token = tokOr;
        break;
    case '"': {
        Rest.remove_prefix(1);
        if (Rest.empty()) return; // a quote at the very end is the end of the input
        Token = tokTerm;
        const std::size_t close = Rest.find('"');
        if (close == std::string_view::npos) { // the phrase runs to the end
            TokenText = Rest;
            Rest = {};
        } else {
            TokenText = Rest.substr(0, close);
            Rest.remove_prefix(close + 1);
        }
        return;
    }
    default: {
        Token = tokTerm;
        std::size_t length = 1;
        while (length < Rest.size() && !EndsWord(Rest[length]))
            ++length;
        TokenText = Rest.substr(0, length);
        Rest.remove_prefix(length);
        return;
    }
    }
    Rest.remove_prefix(1);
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
    const bool found = Contains(Subject, TokenText);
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
