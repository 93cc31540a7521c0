// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TSearchForm.h"

#include <algorithm>

void TSearchForm::OpenChain() {
    Open.emplace_back();
}

void TSearchForm::AddOperand(TOperand operand) {
    operand.Or = operand.Or && !Open.back().empty();
    Open.back().push_back(operand);
}

void TSearchForm::AddTerm(std::string_view term, bool negated, bool isOr) {
    TOperand operand;
    operand.Negated = negated;
    operand.Or = isOr;
    if (term.empty()) {
        operand.Factor = None;
        operand.Base = !negated; // the empty term is in every subject
    } else {
        const auto [at, added] =
            PatternNumbers.try_emplace(term, static_cast<std::uint32_t>(PatternTexts.size()));
        if (added) PatternTexts.push_back(term);
        operand.Factor = at->second;
        operand.Base = negated;
    }
    AddOperand(operand);
}

void TSearchForm::AddChain(std::uint32_t chain, bool negated, bool isOr) {
    TOperand operand;
    operand.IsChain = true;
    operand.Factor = chain;
    operand.Negated = negated;
    operand.Or = isOr;
    operand.Base = Chains[chain].Base != negated;
    AddOperand(operand);
}

std::uint32_t TSearchForm::CloseChain() {
    const std::vector<TOperand> operands = std::move(Open.back());
    Open.pop_back();
    const auto number = static_cast<std::uint32_t>(Chains.size());
    TChain chain;
    chain.Level = static_cast<std::uint32_t>(Open.size());
    LevelCount = std::max(LevelCount, chain.Level + 1);
    chain.First = static_cast<std::uint32_t>(Operands.size());
    chain.Count = static_cast<std::uint32_t>(operands.size());
    chain.FirstDeciding = static_cast<std::uint32_t>(Deciding.size());
    for (std::uint32_t position = 0; position < chain.Count; ++position) {
        TOperand operand = operands[position];
        operand.Chain = number;
        if (operand.IsChain) {
            Chains[operand.Factor].Parent = chain.First + position;
            Chains[operand.Factor].ParentPlace = std::uint64_t{number} << 32 | position;
        }
        if (position == 0 || operand.Base == operand.Or) {
            Deciding.push_back(position);
            chain.Base = operand.Base;
        }
        Operands.push_back(operand);
    }
    chain.DecidingCount = static_cast<std::uint32_t>(Deciding.size()) - chain.FirstDeciding;
    Chains.push_back(chain);
    if (Open.empty()) IndexPlaces();
    return number;
}

std::uint64_t TSearchForm::PlaceOf(std::uint32_t operand) const {
    const std::uint32_t chain = Operands[operand].Chain;
    return std::uint64_t{chain} << 32 | (operand - Chains[chain].First);
}

// Each pattern's places, so that a pattern found leads to them at once.
void TSearchForm::IndexPlaces() {
    Places.assign(PatternTexts.size() + 1, 0);
    for (const TOperand& operand : Operands)
        if (!operand.IsChain && operand.Factor != None) ++Places[operand.Factor + 1];
    for (std::size_t p = 1; p < Places.size(); ++p)
        Places[p] += Places[p - 1];
    PlaceKeys.assign(Places.back(), 0);
    std::vector<std::uint32_t> filled(Places.begin(), Places.end() - 1);
    for (std::uint32_t index = 0; index < Operands.size(); ++index) {
        const TOperand& operand = Operands[index];
        if (!operand.IsChain && operand.Factor != None) PlaceKeys[filled[operand.Factor]++] = PlaceOf(index);
    }
}
