// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/TextFile_os.h"

namespace platform::os {

// Windows reads in one pass: its run time has no pread.
bool ReadParts(int /*fd*/, char* /*buffer*/, std::size_t /*size*/, unsigned /*threads*/,
               std::size_t /*partBytes*/) {
    return false;
}

} // namespace platform::os
