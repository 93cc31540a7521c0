// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What TextFile.cpp asks of the system, one body in TextFile_posix.cpp and
// one in TextFile_win.cpp.
#include <cstddef>
#include <string>

struct stat;

namespace platform::os {

// Reads [0, size) of the open file in parts of `partBytes` on up to
// `threads` threads, the parts handed out in file order, and leaves the
// file's offset at `size`. True when every part was read in full; false,
// having read nothing, where the system cannot read at an offset.
bool ReadParts(int fd, char* buffer, std::size_t size, unsigned threads, std::size_t partBytes);

// Opens the file for binary reading, without waiting for a FIFO's writer:
// its descriptor, or -1 and errno.
int OpenForReading(const std::string& path);

// What the path is (its st_mode at least), links followed; false when the
// system cannot tell.
bool StatPath(const std::string& path, struct stat& status);

} // namespace platform::os
