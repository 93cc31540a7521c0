// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/StandardStreams.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace platform {

// POSIX streams have no text mode.
void SetBinaryMode(int /*stream*/) {}

int WriteStandardOutput(const char* data, std::size_t size) {
    while (size > 0) {
        const auto wrote = ::write(1, data, std::min<std::size_t>(size, 1u << 30));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno != 0 ? errno : EIO;
        }
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return 0;
}

std::error_code StreamError(int error) {
    return {error, std::generic_category()};
}

} // namespace platform
