// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// UTF-8 read strictly, as Windows reads it when asked to refuse invalid
// characters (MB_ERR_INVALID_CHARS): each code point in its shortest form
// only, no UTF-16 surrogate halves, nothing above U+10FFFF. A longer form
// such as C0 A2 for '"' would let a character slip past a check made on
// the bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One sequence at `at` (inside `text`): its code point and length, or false
// when the bytes there are not a whole, valid sequence.
bool DecodeUtf8(std::string_view text, std::size_t at, char32_t& character, std::size_t& length);
// Appends the shortest form of `character`.
void AppendUtf8(std::string& out, char32_t character);

} // namespace platform
