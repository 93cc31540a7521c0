// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/Directories.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace platform {

namespace {

std::optional<std::string> FitBuffer(std::string path) {
    if (path.empty() || path.size() >= MaxPath) return std::nullopt; // the terminating zero must fit too
    return path;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

std::string FileInFolder(const std::string& folder, std::string_view name) {
    const std::string exact = folder + PathSeparator + std::string(name);
    struct stat status {};
    // Anything but "no such name" is the exact name's own answer (a folder,
    // no permission), not a reason to look for another.
    if (::lstat(exact.c_str(), &status) == 0 || errno != ENOENT) return exact;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), &::closedir);
    if (!entries) return exact;
    std::string best;
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string_view candidate(entry->d_name);
        if (SameIgnoringAsciiCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    return best.empty() ? exact : folder + PathSeparator + best;
}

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
