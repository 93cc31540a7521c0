// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The XML of the workbook's package (ECMA-376, SpreadsheetML) but for its
// rows: what it holds, the workbook with its sheets "Tracks", "Tracks 2", …
// and each sheet's filter range, the one style, the document's properties,
// and each sheet's parts before and after its rows (its size, the frozen
// header row, the column widths; the filter). Each part is what a reader
// needs and Excel writes, in the schema's order; no theme, no shared strings
// (the cells hold their texts inline).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr std::size_t XlsxColumns = 9;

// One sheet: its rows (the header's and the records'), and the width of
// each column in widths of a digit.
struct TXlsxSheet {
    std::uint64_t Rows = 1;
    std::array<std::size_t, XlsxColumns> Widths{};
};

// "Tracks", "Tracks 2", … for the sheet of that index (from 0).
std::string XlsxSheetName(std::size_t index);

// Every part but the sheets, by name in the package, in the order written.
// `created`: seconds since 1970 (UTC), the time the properties give.
std::vector<std::pair<std::string, std::string>> XlsxPackageParts(const std::vector<TXlsxSheet>& sheets,
                                                                  std::int64_t created);

// The name of the sheet's part: "xl/worksheets/sheet1.xml", …
std::string XlsxSheetPartName(std::size_t index);
// The sheet's XML before its first row, and after its last.
std::string XlsxSheetHead(const TXlsxSheet& sheet, std::size_t index);
std::string XlsxSheetTail(const TXlsxSheet& sheet);

// A time as W3C's date and time profile writes it: "2023-11-14T22:13:20Z".
// From 1970 to 9999.
std::string W3cDateTime(std::int64_t seconds);
