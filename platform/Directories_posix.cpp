// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/Directories.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::optional<std::string> FitBuffer(std::string path) {
    if (path.empty() || path.size() >= MaxPath) return std::nullopt; // the terminating zero must fit too
    return path;
}

} // namespace

std::optional<std::string> CurrentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return std::nullopt;
    return FitBuffer(current.string());
}

std::optional<std::string> WindowsDirectory() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && *prefix != '\0') return FitBuffer(std::string(prefix) + "/drive_c/windows");
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return std::nullopt;
    return FitBuffer(std::string(home) + "/.wine/drive_c/windows");
}

} // namespace platform
