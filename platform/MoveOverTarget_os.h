// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What MoveOverTarget.cpp asks of the system, one body in
// MoveOverTarget_posix.cpp and one in MoveOverTarget_win.cpp.
#include <cstdio>
#include <string>

namespace platform::os {

// Creates `path`, which must not exist yet, for writing: its descriptor, or
// -1 and errno (EEXIST when the name is taken).
int OpenNew(const std::string& path);

// The descriptor as a binary output stream, with the permissions of
// `target` when that is an existing file. Null and errno when it fails; the
// descriptor is closed then.
std::FILE* WriteStream(int handle, const std::string& target);

// False when the system says this user may not write the existing file
// (beyond its permission bits, which the caller has read).
bool UserMayWrite(const std::string& path);

} // namespace platform::os
