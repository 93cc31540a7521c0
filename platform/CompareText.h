// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The case-insensitive comparison of the INI reader's sorted section lines
// and the artist order: both texts lower-cased in the code page in use, then
// compared byte by byte as unsigned values, the shorter first when one is a
// prefix of the other.
#include "platform/CodePage.h"

#include <string_view>

namespace platform {

// Negative, zero or positive, as a is before, equal to or after b.
int CompareIgnoreCase(const TCodePage& page, std::string_view a, std::string_view b);

inline bool LessIgnoreCase(const TCodePage& page, std::string_view a, std::string_view b) {
    return CompareIgnoreCase(page, a, b) < 0;
}

// LessIgnoreCase as a function object, for the standard algorithms.
struct TLessIgnoreCase {
    const TCodePage* Page;
    bool operator()(std::string_view a, std::string_view b) const { return LessIgnoreCase(*Page, a, b); }
};

} // namespace platform
