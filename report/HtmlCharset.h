// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The name a browser knows a code page by, for the report's head. A browser
// guesses Windows-1252 for a page that declares nothing, so 1252 needs none.
#include <string_view>

// Empty for 1252 (and any page without a name).
std::string_view HtmlCharset(unsigned codePage);
