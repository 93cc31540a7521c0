// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The case-insensitive comparison of the INI reader's sorted section lines,
// the artist order and the viewer's sorted list boxes: both texts lower-cased
// with the pinned table, then compared byte by byte as unsigned values, the
// shorter first when one is a prefix of the other.
#include <string_view>

namespace platform {

// Negative, zero or positive, as a is before, equal to or after b.
int CompareIgnoreCase(std::string_view a, std::string_view b);

inline bool LessIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b) < 0;
}

} // namespace platform
