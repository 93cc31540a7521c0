// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What the search figures run: the floor (memmem over subjects lower-cased
// beforehand) and expressions of many terms taken from the catalogue itself.
#include "db/FOLIODB.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every track's subject, "artist title track", lower-cased, end to end.
class TLoweredSubjects {
  public:
    explicit TLoweredSubjects(const FOLIODB& catalogue);
    // The number of subjects that hold `term` (lower-case), one memmem each.
    std::int64_t CountHolding(std::string_view term) const;
    std::int64_t Count() const { return static_cast<std::int64_t>(Ends.size()); }

  private:
    std::string Text;
    std::vector<std::size_t> Ends;
};

// The catalogue's words and two-word phrases, the most frequent first: terms
// a user could look for, common and rare ones.
std::vector<std::string> CatalogueTerms(const FOLIODB& catalogue);

// "t1 | t2 | ...": `count` terms spread evenly over `terms` (phrases quoted).
std::string AnyOf(const std::vector<std::string>& terms, std::size_t count);

// An expression of exactly `length` characters: groups "(a | b | c) !d"
// joined by " | ", of every `stride`-th term from the first, as many as fit.
// `used` gets their number.
std::string LongExpression(const std::vector<std::string>& terms, std::size_t length, std::size_t stride,
                           std::size_t& used);
