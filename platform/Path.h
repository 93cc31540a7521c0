// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Paths travel through the program as UTF-8 text (on Linux: the bytes the
// system gave, as they are). Windows names files in UTF-16: there each call
// below converts the UTF-8 text itself, never through the ANSI code page,
// which cannot hold most names, and lifts the 260-character limit of a long
// path. Every file the core opens or names goes through these.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The path as the standard library's path type, and back.
std::filesystem::path FsPath(std::string_view path);
std::string Utf8Path(const std::filesystem::path& path);

// std::fopen and std::remove for a path in UTF-8.
std::FILE* OpenFile(const std::string& path, const char* mode);
int RemoveFile(const std::string& path);

} // namespace platform
