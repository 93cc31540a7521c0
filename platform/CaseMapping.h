// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The lower-case form of one character as Windows gives it: Unicode's simple
// lower-case mapping, except for the few characters Windows keeps as they are.

namespace platform {

char32_t WindowsLower(char32_t character);

} // namespace platform
