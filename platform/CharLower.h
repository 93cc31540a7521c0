// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Lower-casing in the code page in use (platform/CodePage.h gives the rule),
// so that the search, the artist order and the INI line order agree on
// every platform. Lengths never change: views into a text stay valid.
#include "platform/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Lower-cases `length` bytes in place, as the system call it stands for.
void CharLowerBuffA(const TCodePage& page, char* text, std::size_t length);

// Writes the lower-case form of `from` to `to`, which is either `from`'s own
// first byte or a buffer of `from.size()` bytes that does not overlap it.
void AnsiLowerCopy(const TCodePage& page, std::string_view from, char* to);

std::string AnsiLowerCase(const TCodePage& page, std::string_view text);

} // namespace platform
