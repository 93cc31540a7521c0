// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CodePage.h"

#include <cstdlib>

namespace platform {

// The code page Windows would give the user's locale, read as the C library
// reads it: LC_ALL before LC_CTYPE before LANG.
const TCodePage& SystemCodePage() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return *TCodePage::Find(CodePageOfLocale(value));
    }
    return TCodePage::Windows1252();
}

} // namespace platform
