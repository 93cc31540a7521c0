// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/TextFile_os.h"
#include "platform/WidePath.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace platform::os {

// Windows reads in one pass: its run time has no pread.
bool ReadParts(int /*fd*/, char* /*buffer*/, std::size_t /*size*/, unsigned /*threads*/,
               std::size_t /*partBytes*/) {
    return false;
}

// Nothing Windows opens by name blocks on open.
int OpenForReading(const std::string& path) {
    return ::_wopen(WidePath(path).c_str(), _O_RDONLY | _O_BINARY);
}

bool StatPath(const std::string& path, struct stat& status) {
    struct _stat64 wide {};
    if (::_wstat64(WidePath(path).c_str(), &wide) != 0) return false;
    status = {};
    status.st_mode = wide.st_mode;
    return true;
}

} // namespace platform::os
