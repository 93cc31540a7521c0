// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// One search expression. It is read once, when the engine is made, into its
// form (search/TSearchForm.h) and the matcher of its terms
// (search/TTermMatcher.h); every subject is then tested against those.
// Subject and expression are lower-cased alike (the subject byte by byte as
// it is matched, where the code page allows), so letter case is ignored.
//
// The language, tokens included (a blank is any byte from 0 to 32):
//
//   expression := unary tail
//   tail       := ("|" | "&")? unary tail | (nothing, before ")" or the end)
//   unary      := "!" factor | factor
//   factor     := "(" expression ")" | term
//   term       := word | phrase
//   word       := a character that is no blank and none of ( ) ! & | ", then
//                 every character up to the next space or one of ( ) ! & |
//                 (a tab or a " inside a word belongs to it; a double-byte
//                 character is one, whatever its trail byte)
//   phrase     := '"', then every byte up to the next '"' (which is dropped)
//                 or to the end of the input; a '"' that is the last byte of
//                 the input is the end of the input, not a phrase
//   Blanks before a token are skipped; ( ) ! & | need none around them.
//
// A term is true of a subject that holds it anywhere, byte for byte; the
// empty phrase "" is true of every subject. "&", "|" and two operands side by
// side (an implicit "&") have no precedence: they apply strictly from left
// to right, so "a | b c" means "(a | b) & c". "!" applies to one factor, and
// "!!a" is an error while "!(!a)" is not. A ")" that closes nothing ends the
// expression, and the rest is never read. An expression without any token
// is true of every subject; a malformed one is false of every subject.
//
// Limits: parentheses nest at most MaxDepth deep (deeper is a syntax error),
// so that the parser's recursion stays far inside the stack whatever the
// input; an operator or implicit "&" is a loop step, not a level.
//
// Code pages: subject and expression are lower-cased in the page given, and
// in a double-byte page (or in UTF-8, for a term that begins with a
// continuation byte) a term is found only where a character of the subject
// starts (TCharacterStarts).
#include "platform/CodePage.h"
#include "search/TSearchForm.h"
#include "search/TSubjectTester.h"
#include "search/TTermMatcher.h"

#include <cstdint>
#include <optional>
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

    // The lower-casing of `page` as a map of bytes, when it maps each byte to
    // one byte (the single-byte code pages); none otherwise.
    static const TTermMatcher::TByteMap* ByteLowering(const platform::TCodePage& page) {
        return page.ByteLowerTable();
    }

    // With `fold`, subjects are matched as they are, each byte lower-cased
    // through the map on the way; without, each subject is lower-cased first.
    TSearchEngine(std::string_view expression, const platform::TCodePage& page)
        : TSearchEngine(expression, page, ByteLowering(page)) {}
    TSearchEngine(std::string_view expression, const platform::TCodePage& page,
                  const TTermMatcher::TByteMap* fold);
    // The form and the matcher point into the engine's own copy of the expression.
    TSearchEngine(const TSearchEngine&) = delete;
    TSearchEngine& operator=(const TSearchEngine&) = delete;

    // Whether the expression is well formed; the same for every subject.
    bool IsValid() const { return Valid; }
    // Whether the expression is true of `subject`; false when it is malformed.
    bool Evaluate(std::string_view subject);

    // For a search over many subjects (valid expressions only): the form,
    // and the matcher of Form().Patterns().
    const TSearchForm& Form() const { return Compiled; }
    const TTermMatcher& Matcher() const { return *Terms; }
    // Whether the matcher lower-cases as it goes, so subjects need not be.
    bool MatchesAnyCase() const { return Fold != nullptr; }
    // The patterns that count only where a character starts, for a
    // TSubjectTester of Form() and Matcher().
    const TCharacterStarts& CharacterStarts() const { return Starts; }
    const platform::TCodePage& CodePage() const { return Page; }

  private:
    // The parser: reads the expression once and builds the form as it goes.
    struct TFactor {
        bool IsChain = false;
        std::uint32_t Chain = 0; // when IsChain
        std::string_view Text;   // the term otherwise
    };
    void NextToken();
    bool SyntaxError();
    void Expect(TTokenKind kind);
    TFactor ParseFactor();
    void ParseUnary(bool isOr);
    std::uint32_t ParseExpression();
    void ParseTail();

    const platform::TCodePage& Page;
    std::string Expression; // lower-cased
    const TTermMatcher::TByteMap* Fold;
    bool Valid = true;
    TSearchForm Compiled;
    std::optional<TTermMatcher> Terms;
    TCharacterStarts Starts;
    std::optional<TSubjectTester> Tester;
    std::string SubjectBuffer; // reused from one subject to the next

    // The parser's state while the engine is made.
    std::string_view Rest; // into Expression
    TTokenKind Token = tokEnd;
    std::string_view TokenText; // into Expression
    int Depth = 0;              // parentheses open around the current token
};
