// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The two places where the database is looked for. Each gives nothing when
// the system cannot tell or when the path would not fit the 260-character
// buffer of the call it stands for.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t MaxPath = 260;

// The system's own: a backslash on Windows, a slash elsewhere.
inline constexpr char PathSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

std::optional<std::string> CurrentDirectory();

// On Windows the system's Windows folder; elsewhere the Windows folder of
// the user's Wine prefix ($WINEPREFIX, else ~/.wine), where a CD player run
// under Wine keeps its database.
std::optional<std::string> WindowsDirectory();

// FOLDER's file NAME, its letters' case as Windows ignores it: a database
// copied from a FAT stick or written under Wine may be CDPLAYER.INI. The
// exact name wins, then the first match in byte order; the exact name when
// none matches (its error is then that name's).
std::string FileInFolder(const std::string& folder, std::string_view name);

} // namespace platform
