// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/Directories.h"
#include "platform/WidePath.h"

#include <windows.h>

namespace platform {

// Asked in UTF-16, handed on in UTF-8: a folder named outside the ANSI code
// page is found as it is called.
std::optional<std::string> CurrentDirectory() {
    wchar_t buffer[MaxPath];
    const DWORD length = ::GetCurrentDirectoryW(MaxPath, buffer);
    if (length == 0 || length >= MaxPath) return std::nullopt;
    return Utf8FromWide(std::wstring_view(buffer, length));
}

std::optional<std::string> WindowsDirectory() {
    wchar_t buffer[MaxPath];
    const UINT length = ::GetWindowsDirectoryW(buffer, MaxPath);
    if (length == 0 || length >= MaxPath) return std::nullopt;
    return Utf8FromWide(std::wstring_view(buffer, length));
}

// Windows' own file names already ignore the letters' case.
std::string FileInFolder(const std::string& folder, std::string_view name) {
    return folder + PathSeparator + std::string(name);
}

} // namespace platform
