// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/Directories.h"

#include <windows.h>

namespace platform {

std::optional<std::string> CurrentDirectory() {
    char buffer[MaxPath];
    const DWORD length = ::GetCurrentDirectoryA(MaxPath, buffer);
    if (length == 0 || length >= MaxPath) return std::nullopt;
    return std::string(buffer, length);
}

std::optional<std::string> WindowsDirectory() {
    char buffer[MaxPath];
    const UINT length = ::GetWindowsDirectoryA(buffer, MaxPath);
    if (length == 0 || length >= MaxPath) return std::nullopt;
    return std::string(buffer, length);
}

} // namespace platform
