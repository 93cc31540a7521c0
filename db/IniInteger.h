// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// An integer value as the INI reader accepts it: optional leading spaces, then
// an optional sign and decimal digits within 32 bits, or one of the prefixes
// "$", "x", "X", "0x", "0X" and one to eight hexadecimal digits taken as a
// 32-bit pattern. Nothing may follow.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);
