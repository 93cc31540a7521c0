// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The result table, printed as Markdown so that it can go into the README as
// it is. A figure that could not be measured is listed as missing, and the
// run then fails.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class FOLIODB;

class TBenchTable {
  public:
    void Add(std::int64_t discs, std::string figure, std::string value, std::string detail = {});
    void Missing(std::int64_t discs, std::string figure, std::string reason);
    void Print(std::ostream& out) const;
    bool Complete() const { return MissingCount == 0; }
    // Put before the name of every figure added until it is set again: the
    // rows of another kind of collection of the same size.
    void SetPrefix(std::string prefix) { Prefix = std::move(prefix); }

  private:
    struct TRow {
        std::int64_t Discs;
        std::string Figure;
        std::string Value;
        std::string Detail;
    };
    std::vector<TRow> Rows;
    int MissingCount = 0;
    std::string Prefix;
};

// The search word that the peer runs too.
inline constexpr const char* OneWordSearch = "love";

// A figure's name, marked when the collection is not in an ANSI code page.
std::string FigureName(const FOLIODB& catalogue, const std::string& name);

// Numbers as the table shows them.
std::string FormatSeconds(double seconds);
std::string FormatFixed(double value, int decimals);
std::string FormatCount(std::int64_t value); // 100,000
