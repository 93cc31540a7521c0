// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A UTF-8 text as a spreadsheet cell holds it. XML cannot carry most control
// characters, and its readers turn a CR into LF, so the workbook format
// writes a character as "_xHHHH_" (hexadecimal code point), and a text
// that itself reads like such an escape gets its underscore escaped
// ("_x005F_"), so that a reader gives back exactly the text:
//  - C0 controls but tab and LF, and U+FFFE and U+FFFF, become _xHHHH_;
//  - "_x" followed by four hexadecimal digits and "_" starts with _x005F_;
//  - every other byte stays as it is.
#include <cstddef>
#include <string>
#include <string_view>

void AppendCellText(std::string_view utf8, std::string& out);

// About how many widths of a digit the text takes in a proportional font:
// East Asian wide and fullwidth characters two, others one.
std::size_t TextColumns(std::string_view utf8);
