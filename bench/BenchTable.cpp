// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/BenchTable.h"
#include "db/FOLIODB.h"

#include <cstdio>
#include <ostream>

void TBenchTable::Add(std::int64_t discs, std::string figure, std::string value, std::string detail) {
    Rows.push_back({discs, Prefix + figure, std::move(value), std::move(detail)});
}

void TBenchTable::Missing(std::int64_t discs, std::string figure, std::string reason) {
    ++MissingCount;
    Rows.push_back({discs, Prefix + figure, "missing", std::move(reason)});
}

std::string FigureName(const FOLIODB& catalogue, const std::string& name) {
    return catalogue.CodePage().Number() == 65001 ? "UTF-8 " + name : name;
}

namespace {
// A "|" of a search expression would end a Markdown cell.
std::string Cell(const std::string& text) {
    std::string cell;
    for (const char c : text) {
        if (c == '|') cell += '\\';
        cell += c;
    }
    return cell;
}
} // namespace

void TBenchTable::Print(std::ostream& out) const {
    out << "| discs | figure | median | detail |\n|---:|---|---:|---|\n";
    for (const TRow& row : Rows)
        out << "| " << FormatCount(row.Discs) << " | " << Cell(row.Figure) << " | " << row.Value << " | "
            << Cell(row.Detail) << " |\n";
    out.flush();
}

std::string FormatFixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string FormatSeconds(double seconds) {
    if (seconds < 0.01) return FormatFixed(seconds * 1000.0, 2) + " ms";
    if (seconds < 1.0) return FormatFixed(seconds * 1000.0, 1) + " ms";
    return FormatFixed(seconds, 2) + " s";
}

std::string FormatCount(std::int64_t value) {
    // The magnitude as unsigned, so that the most negative value needs no negation.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}
