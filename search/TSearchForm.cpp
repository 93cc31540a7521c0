// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TSearchForm.h"

#include <algorithm>
#include <cstring>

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
        const auto [at, added] = PatternNumbers.try_emplace(term, static_cast<std::uint32_t>(PatternTexts.size()));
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

namespace {

// Sets whose places are fewer than this are worked out every time.
constexpr std::size_t PlacesWorthRemembering = 64;
// The remembered values are forgotten when there are this many.
constexpr std::size_t RememberedLimit = std::size_t{1} << 16;

} // namespace

bool TFormValue::With(std::span<const std::uint32_t> found) {
    if (found.empty()) return Form.Base();
    const std::vector<std::uint32_t>& first = Form.PatternFirst();
    std::size_t places = 0;
    for (const std::uint32_t pattern : found)
        places += first[pattern + 1] - first[pattern];
    if (places < PlacesWorthRemembering) return Compute(found);

    Sorted.assign(found.begin(), found.end());
    std::sort(Sorted.begin(), Sorted.end());
    Key.resize(Sorted.size() * sizeof(std::uint32_t));
    std::memcpy(Key.data(), Sorted.data(), Key.size());
    if (const auto known = Remembered.find(Key); known != Remembered.end()) return known->second;
    const bool value = Compute(found);
    if (Remembered.size() >= RememberedLimit) Remembered.clear();
    Remembered.emplace(Key, value);
    return value;
}

bool TFormValue::Compute(std::span<const std::uint32_t> found) {
    const std::vector<TSearchForm::TChain>& chains = Form.ChainList();
    const std::vector<std::uint32_t>& first = Form.PatternFirst();
    const std::vector<std::uint64_t>& places = Form.PatternPlaces();
    // Each place of a found pattern has the other value now. An inner
    // chain is one level below its parent, so the chains of the deepest
    // level first, then their parents, meet each chain once, with all of
    // its changed operands known.
    Pending.resize(Form.Levels());
    std::uint32_t deepest = 0;
    for (const std::uint32_t pattern : found)
        for (std::uint32_t place = first[pattern]; place < first[pattern + 1]; ++place) {
            const std::uint32_t level = chains[places[place] >> 32].Level;
            Pending[level].push_back(places[place]);
            deepest = std::max(deepest, level);
        }
    bool value = Form.Base();
    for (std::uint32_t level = deepest + 1; level-- > 0;) {
        std::vector<std::uint64_t>& work = Pending[level];
        std::sort(work.begin(), work.end());
        for (std::size_t start = 0, end = 0; start < work.size(); start = end) {
            const std::uint64_t number = work[start] >> 32;
            while (end < work.size() && (work[end] >> 32) == number)
                ++end;
            const TSearchForm::TChain& chain = chains[number];
            const bool chainValue = ChainValue(chain, std::span(work).subspan(start, end - start));
            if (chain.Parent == TSearchForm::None)
                value = chainValue; // the whole expression
            else if (chainValue != chain.Base)
                Pending[level - 1].push_back(chain.ParentPlace);
        }
        work.clear();
    }
    return value;
}

// The chain's value when the operands at the places `changed` (ascending,
// all in the chain) have the other value: its last deciding operand is the
// later of the last changed one that decides and the last one deciding at
// the base values that did not change.
bool TFormValue::ChainValue(const TSearchForm::TChain& chain, std::span<const std::uint64_t> changed) const {
    const std::vector<TSearchForm::TOperand>& operands = Form.OperandList();
    const auto position = [&changed](std::size_t i) { return static_cast<std::uint32_t>(changed[i]); };
    std::uint32_t changedDecides = TSearchForm::None;
    for (std::size_t i = changed.size(); i-- > 0;) {
        const TSearchForm::TOperand& operand = operands[chain.First + position(i)];
        if (position(i) == 0 || !operand.Base == operand.Or) {
            changedDecides = position(i);
            break;
        }
    }
    const std::uint32_t* const deciding = Form.DecidingList().data() + chain.FirstDeciding;
    std::uint32_t baseDecides = TSearchForm::None;
    std::size_t j = changed.size();
    for (std::size_t d = chain.DecidingCount; d-- > 0;) {
        while (j > 0 && position(j - 1) > deciding[d])
            --j;
        if (j > 0 && position(j - 1) == deciding[d]) continue;
        baseDecides = deciding[d];
        break;
    }
    // The first operand always decides, changed or not, so one of the two is found.
    if (baseDecides == TSearchForm::None || (changedDecides != TSearchForm::None && changedDecides > baseDecides))
        return !operands[chain.First + changedDecides].Base;
    return operands[chain.First + baseDecides].Base;
}
