// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Another code page that a file's bytes show (platform/FileCodePage.h's answer
// without a choice), as check names it.
#include <string>

namespace platform {

struct TCharsetGuess {
    std::string Name; // "Windows-1251", "UTF-8", ...
    int CodePage = 0; // its number
};

} // namespace platform
