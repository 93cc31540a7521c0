// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// One search expression: words and "quoted phrases" combined with "&", "|",
// "!" and parentheses, applied strictly from left to right. The engine keeps
// no compiled form: every evaluation reads the expression again from its
// first character and computes the value while it parses.
//
// Limits: parentheses nest at most MaxDepth deep (deeper is a syntax error),
// so that the recursion stays far inside the stack whatever the input.
#include "platform/CodePage.h"

#include <cstdint>
#include <string>
#include <string_view>

enum TTokenKind : std::uint8_t {
    tokOpen = 0,  // (
    tokClose = 1, // )
    tokNot = 2,   // !
    tokAnd = 3,   // &
    tokOr = 4,    // |
    tokTerm = 5,  // a word, or a phrase between double quotes
    tokEnd = 6,   // end of the input; also the token after a syntax error
};

class TSearchEngine {
  public:
    static constexpr int MaxDepth = 256;

    // The expression and every subject are lower-cased in `page`, and a term
    // matches only where a character of the subject starts.
    TSearchEngine(std::string_view expression, const platform::TCodePage& page);

    // Whether the expression is well formed; the same for every subject.
    bool IsValid();
    // Whether the expression is true of `subject`; false after a syntax error.
    bool Evaluate(std::string_view subject);
    // The same for a subject already lower-cased in the engine's code page
    // (platform::AnsiLowerCopy); it is taken as it is.
    bool EvaluateLowered(std::string_view lowered);

  private:
    void NextToken();
    bool SyntaxError();
    void Expect(TTokenKind kind);
    bool MatchTerm();
    bool ParseFactor();
    bool ParseUnary();
    bool ParseExpression();
    bool ParseTail(bool value);

    const platform::TCodePage& Page;
    bool Error = false;
    std::string_view Subject;  // lower-cased
    std::string SubjectBuffer; // reused from one subject to the next
    std::string Expression;
    std::string_view Rest; // into Expression
    TTokenKind Token = tokEnd;
    std::string_view TokenText; // into Expression
    int Depth = 0;              // parentheses open around the current token
};
