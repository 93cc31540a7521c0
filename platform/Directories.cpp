// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/Directories.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {
#ifndef _WIN32
namespace {

std::optional<std::string> FitBuffer(std::string path) {
    if (path.empty() || path.size() >= MaxPath) return std::nullopt; // the terminating zero must fit too
    return path;
}

} // namespace
#endif

std::optional<std::string> CurrentDirectory() {
#ifdef _WIN32
    char buffer[MaxPath];
    const DWORD length = ::GetCurrentDirectoryA(MaxPath, buffer);
    if (length == 0 || length >= MaxPath) return std::nullopt;
    return std::string(buffer, length);
#else
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return std::nullopt;
    return FitBuffer(current.string());
#endif
}

std::optional<std::string> WindowsDirectory() {
#ifdef _WIN32
    char buffer[MaxPath];
    const UINT length = ::GetWindowsDirectoryA(buffer, MaxPath);
    if (length == 0 || length >= MaxPath) return std::nullopt;
    return std::string(buffer, length);
#else
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && *prefix != '\0') return FitBuffer(std::string(prefix) + "/drive_c/windows");
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return std::nullopt;
    return FitBuffer(std::string(home) + "/.wine/drive_c/windows");
#endif
}

} // namespace platform
