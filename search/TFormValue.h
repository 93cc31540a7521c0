// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The value of a compiled expression (search/TSearchForm.h) for a subject
// given as the set of patterns that occur in it.
//
// Against the base values, only the operands that hold a found pattern
// differ, so only those and the chains above them are looked at, the deepest
// level first: the cost of a subject grows with the places its patterns
// stand in the expression, not with the expression's length.
//
// Subjects that share a prefix ("artist title " for a disc's tracks) share
// its patterns: Share works out what they change once, and With then starts
// from there and looks only at what each subject's other patterns change.
//
// It holds the scratch space of the work, so each thread has its own.
#include "search/TSearchForm.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class TFormValue {
  public:
    explicit TFormValue(const TSearchForm& form);

    // The patterns (distinct) that the next subjects share.
    void Share(std::span<const std::uint32_t> shared);
    // The value when the shared patterns and `more` (distinct, none of them
    // shared) occur.
    bool With(std::span<const std::uint32_t> more);

  private:
    std::size_t PlacesOf(std::span<const std::uint32_t> patterns) const;
    // Works the changes of `patterns` out from the shared ones, recording
    // what each chain met becomes when `share`.
    bool Propagate(std::span<const std::uint32_t> patterns, bool share);
    bool Remembered(std::span<const std::uint32_t> more);

    const TSearchForm& Form;

    // What the shared patterns make of each chain they reach: the chain's
    // value and the positions of its operands that differ from the base.
    struct TSharedChain {
        std::uint64_t Mark = 0; // SharedMark when it holds the current prefix's
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
        bool Value = false;
    };
    std::vector<TSharedChain> SharedChains;
    std::vector<std::uint32_t> SharedPositions;
    std::uint64_t SharedMark = 0;
    std::vector<std::uint32_t> SharedPatterns;
    std::size_t SharedPlaces = 0;
    bool SharedValue = false; // of the whole expression

    // Places to look at, by the level of their chain: chain << 32 |
    // position << 1 | 1 when the operand now differs from its base value.
    std::vector<std::vector<std::uint64_t>> Pending;
    std::vector<std::uint32_t> Changed;

    // Values of pattern sets that stand in many places, where working them
    // out costs more than a look-up (a term repeated throughout).
    std::unordered_map<std::string, bool> Known;
    std::size_t KnownBytes = 0;
    std::vector<std::uint32_t> Sorted;
    std::string Key;
};
