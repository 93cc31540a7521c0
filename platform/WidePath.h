// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// For the Windows bodies only (X_win.cpp): UTF-8 and UTF-16, and the form of
// a path the system's wide calls take. Defined in Path_win.cpp.
#include <string>
#include <string_view>

namespace platform {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The UTF-16 path for CreateFileW and the run time's _w calls. A path too
// long for the old limit is made absolute and given the prefix "\\?\" ("\\?\UNC\"
// for a share); only absolute paths with backslashes may carry it.
std::wstring WidePath(const std::string& path);

} // namespace platform
