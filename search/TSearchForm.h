// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The form of a well-formed search expression, built once by the parser;
// search/TFormValue.h works out its value for a subject.
//
// Each expression (the whole one, and each one in parentheses) is a chain:
// its operands, each a term or an inner chain, "!" or not, joined to the value
// so far by "&" or "|" strictly from left to right. Such a chain's value is
// set by its last deciding operand: the first one, an "|" operand that is true
// or an "&" operand that is false; the others pass the value on. The form
// keeps every value for the subject in which no term occurs (the base value)
// and, for each chain, its deciding operands at those values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TSearchForm {
  public:
    static constexpr std::uint32_t None = UINT32_MAX;

    // Building, in the order the parser reads: OpenChain, then the chain's
    // operands, each term or inner chain once it has been read, then
    // CloseChain, which gives the chain's number for its parent.
    void OpenChain();
    void AddTerm(std::string_view term, bool negated, bool isOr); // isOr: joined by "|"
    void AddChain(std::uint32_t chain, bool negated, bool isOr);
    std::uint32_t CloseChain();

    // The distinct terms that are not empty (empty terms occur in every
    // subject, so they are part of the base value), in the order first read.
    const std::vector<std::string_view>& Patterns() const { return PatternTexts; }
    // The value of the expression for a subject that holds none of Patterns.
    bool Base() const { return Chains.empty() || Chains.back().Base; }

    struct TOperand {
        std::uint32_t Chain = 0;  // the chain it is part of
        std::uint32_t Factor = 0; // a pattern, an inner chain, or None for the empty term
        bool IsChain = false;
        bool Or = false; // joined by "|" (else "&"; the first operand is joined by neither)
        bool Negated = false;
        bool Base = false; // its value, "!" applied, when no pattern occurs
    };
    struct TChain {
        std::uint32_t First = 0; // its operands in Operands
        std::uint32_t Count = 0;
        std::uint32_t Parent = None;     // the operand that holds it; None for the whole expression
        std::uint64_t ParentPlace = 0;   // that operand's place
        std::uint32_t Level = 0;         // parentheses around it
        std::uint32_t FirstDeciding = 0; // positions of its deciding operands at the base values
        std::uint32_t DecidingCount = 0;
        bool Base = false;
    };
    const std::vector<TOperand>& OperandList() const { return Operands; }
    const std::vector<TChain>& ChainList() const { return Chains; }
    const std::vector<std::uint32_t>& DecidingList() const { return Deciding; }
    std::uint32_t Levels() const { return LevelCount; }
    // An operand's place: its chain << 32 | its position in the chain.
    std::uint64_t PlaceOf(std::uint32_t operand) const;
    // The places of pattern p: PatternPlaces()[PatternFirst()[p] .. PatternFirst()[p + 1]).
    const std::vector<std::uint32_t>& PatternFirst() const { return Places; }
    const std::vector<std::uint64_t>& PatternPlaces() const { return PlaceKeys; }

  private:
    void AddOperand(TOperand operand);
    void IndexPlaces();

    std::vector<std::string_view> PatternTexts;
    std::unordered_map<std::string_view, std::uint32_t> PatternNumbers;
    std::vector<TOperand> Operands;
    std::vector<TChain> Chains; // numbered as they close: an inner chain before its parent
    std::vector<std::uint32_t> Deciding;
    std::vector<std::vector<TOperand>> Open; // the operands of the chains being read
    std::vector<std::uint32_t> Places;
    std::vector<std::uint64_t> PlaceKeys;
    std::uint32_t LevelCount = 0;
};
