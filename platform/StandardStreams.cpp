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

bool IsTerminal(int stream) {
    return ::isatty(stream) != 0;
}

void DefaultBrokenPipe() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
}

} // namespace platform
