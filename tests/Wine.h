// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Whether a test runs under Wine rather than Windows itself (or another
// system), for the few checks Wine cannot hold; each says why where it skips.
#ifdef _WIN32
#include <windows.h>
#endif

namespace testing_support {

inline bool RunningUnderWine() {
#ifdef _WIN32
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

} // namespace testing_support
