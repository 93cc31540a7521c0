// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/StandardStreams.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

// The POSIX names of the descriptor calls: MinGW's run time has them too.
#include <unistd.h>

namespace platform {

int ReadStandardInput(std::string& bytes) {
    bytes.clear();
    SetBinaryMode(0);
    char chunk[1 << 16];
    for (;;) {
        const auto got = ::read(0, chunk, sizeof chunk);
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno != 0 ? errno : EIO;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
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
