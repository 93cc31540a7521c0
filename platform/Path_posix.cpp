// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/Path.h"

namespace platform {

// The system takes the bytes as they are.
std::filesystem::path FsPath(std::string_view path) {
    return std::filesystem::path(path);
}

std::string Utf8Path(const std::filesystem::path& path) {
    return path.native();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

int RemoveFile(const std::string& path) {
    return std::remove(path.c_str());
}

} // namespace platform
