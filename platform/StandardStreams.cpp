// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/StandardStreams.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

// The POSIX names of the descriptor calls: MinGW's run time has them too.
#include <unistd.h>

namespace platform {

int ReadStandardInput(TFileBytes& bytes) {
    SetBinaryMode(0);
    return ReadWholeStream(0, bytes).value();
}

int WriteStandardOutput(const char* data, std::size_t size) {
    SetBinaryMode(1);
    while (size > 0) {
        // At most 1 GiB a call: Windows counts the bytes in an unsigned int.
        const auto wrote = ::write(1, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno != 0 ? errno : EIO;
        }
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return 0;
}

bool IsTerminal(int stream) {
    return ::isatty(stream) != 0;
}

void DefaultBrokenPipe() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
}

} // namespace platform
