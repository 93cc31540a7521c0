// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TFormValue.h"

#include <algorithm>
#include <cstring>

namespace {

// Sets with fewer places than this are worked out every time.
constexpr std::size_t PlacesWorthRemembering = 64;
// The remembered values are forgotten when their keys take this many bytes.
constexpr std::size_t KnownLimit = std::size_t{16} << 20;

std::uint32_t ChainOf(std::uint64_t entry) {
    return static_cast<std::uint32_t>(entry >> 32);
}
std::uint32_t PositionOf(std::uint64_t entry) {
    return static_cast<std::uint32_t>(entry) >> 1;
}
bool Differs(std::uint64_t entry) {
    return (entry & 1) != 0;
}
std::uint64_t Entry(std::uint64_t place, bool differs) {
    const std::uint64_t chain = place >> 32;
    const std::uint64_t position = place & 0xFFFFFFFFu;
    return chain << 32 | position << 1 | (differs ? 1 : 0);
}

// The value of `chain` when the operands at `changed` (ascending) have the
// other value: that of its last deciding operand, the later of the last
// changed one that decides and the last one deciding at the base values that
// did not change. The first operand always decides, so one is found.
bool ChainValue(const TSearchForm& form, const TSearchForm::TChain& chain,
                std::span<const std::uint32_t> changed) {
    const TSearchForm::TOperand* const operands = form.OperandList().data() + chain.First;
    std::uint32_t changedDecides = TSearchForm::None;
    for (std::size_t i = changed.size(); i-- > 0;) {
        const TSearchForm::TOperand& operand = operands[changed[i]];
        if (changed[i] == 0 || !operand.Base == operand.Or) {
            changedDecides = changed[i];
            break;
        }
    }
    const std::uint32_t* const deciding = form.DecidingList().data() + chain.FirstDeciding;
    std::uint32_t baseDecides = TSearchForm::None;
    std::size_t j = changed.size();
    for (std::size_t d = chain.DecidingCount; d-- > 0;) {
        while (j > 0 && changed[j - 1] > deciding[d])
            --j;
        if (j > 0 && changed[j - 1] == deciding[d]) continue;
        baseDecides = deciding[d];
        break;
    }
    if (baseDecides == TSearchForm::None ||
        (changedDecides != TSearchForm::None && changedDecides > baseDecides))
        return !operands[changedDecides].Base;
    return operands[baseDecides].Base;
}

} // namespace

TFormValue::TFormValue(const TSearchForm& form)
    : Form(form), SharedChains(form.ChainList().size()), SharedValue(form.Base()) {}

std::size_t TFormValue::PlacesOf(std::span<const std::uint32_t> patterns) const {
    const std::vector<std::uint32_t>& first = Form.PatternFirst();
    std::size_t places = 0;
    for (const std::uint32_t pattern : patterns)
        places += first[pattern + 1] - first[pattern];
    return places;
}

void TFormValue::Share(std::span<const std::uint32_t> shared) {
    ++SharedMark; // forgets the last prefix's chains
    SharedPositions.clear();
    SharedPatterns.assign(shared.begin(), shared.end());
    SharedPlaces = PlacesOf(shared);
    SharedValue = Form.Base();
    if (!shared.empty()) SharedValue = Propagate(shared, true);
}

bool TFormValue::With(std::span<const std::uint32_t> more) {
    if (more.empty()) return SharedValue;
    if (SharedPlaces + PlacesOf(more) >= PlacesWorthRemembering) return Remembered(more);
    return Propagate(more, false);
}

bool TFormValue::Remembered(std::span<const std::uint32_t> more) {
    Sorted.assign(SharedPatterns.begin(), SharedPatterns.end());
    Sorted.insert(Sorted.end(), more.begin(), more.end());
    std::sort(Sorted.begin(), Sorted.end());
    Key.resize(Sorted.size() * sizeof(std::uint32_t));
    std::memcpy(Key.data(), Sorted.data(), Key.size());
    if (const auto known = Known.find(Key); known != Known.end()) return known->second;
    const bool value = Propagate(more, false);
    if (KnownBytes + Key.size() > KnownLimit) {
        Known.clear();
        KnownBytes = 0;
    }
    Known.emplace(Key, value);
    KnownBytes += Key.size();
    return value;
}

bool TFormValue::Propagate(std::span<const std::uint32_t> patterns, bool share) {
    const std::vector<TSearchForm::TChain>& chains = Form.ChainList();
    const std::vector<std::uint32_t>& first = Form.PatternFirst();
    const std::vector<std::uint64_t>& places = Form.PatternPlaces();
    // A found pattern's operands differ from their base values now. An inner
    // chain is one level below its parent, so taking the deepest level first
    // meets each chain once, with every change below it known.
    Pending.resize(Form.Levels());
    std::uint32_t deepest = 0;
    for (const std::uint32_t pattern : patterns)
        for (std::uint32_t place = first[pattern]; place < first[pattern + 1]; ++place) {
            const std::uint32_t level = chains[places[place] >> 32].Level;
            Pending[level].push_back(Entry(places[place], true));
            deepest = std::max(deepest, level);
        }
    bool value = SharedValue;
    for (std::uint32_t level = deepest + 1; level-- > 0;) {
        std::vector<std::uint64_t>& work = Pending[level];
        std::sort(work.begin(), work.end());
        for (std::size_t start = 0, end = 0; start < work.size(); start = end) {
            const std::uint32_t number = ChainOf(work[start]);
            while (end < work.size() && ChainOf(work[end]) == number)
                ++end;
            // The operands that differ from the base: the shared ones, with
            // those looked at now as they are now.
            const TSharedChain& shared = SharedChains[number];
            const bool reached = shared.Mark == SharedMark;
            const std::uint32_t* sharedAt = SharedPositions.data() + shared.First;
            const std::uint32_t* const sharedEnd = reached ? sharedAt + shared.Count : sharedAt;
            Changed.clear();
            for (std::size_t i = start; i < end; ++i) {
                const std::uint32_t position = PositionOf(work[i]);
                for (; sharedAt != sharedEnd && *sharedAt < position; ++sharedAt)
                    Changed.push_back(*sharedAt);
                if (sharedAt != sharedEnd && *sharedAt == position) ++sharedAt;
                if (Differs(work[i])) Changed.push_back(position);
            }
            Changed.insert(Changed.end(), sharedAt, sharedEnd);

            const TSearchForm::TChain& chain = chains[number];
            const bool before = reached ? shared.Value : chain.Base;
            const bool now = Changed.empty() ? chain.Base : ChainValue(Form, chain, Changed);
            if (share) {
                TSharedChain& record = SharedChains[number];
                record.Mark = SharedMark;
                record.First = static_cast<std::uint32_t>(SharedPositions.size());
                record.Count = static_cast<std::uint32_t>(Changed.size());
                record.Value = now;
                SharedPositions.insert(SharedPositions.end(), Changed.begin(), Changed.end());
            }
            if (chain.Parent == TSearchForm::None)
                value = now; // the whole expression
            else if (now != before)
                Pending[level - 1].push_back(Entry(chain.ParentPlace, now != chain.Base));
        }
        work.clear();
    }
    return value;
}
