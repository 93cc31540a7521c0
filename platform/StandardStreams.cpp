// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/StandardStreams.h"

#include <cerrno>
#include <csignal>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

int ReadStandardInput(std::string& bytes) {
    bytes.clear();
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    char chunk[1 << 16];
    for (;;) {
#ifdef _WIN32
        const int got = ::_read(0, chunk, sizeof chunk);
#else
        const ssize_t got = ::read(0, chunk, sizeof chunk);
#endif
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno != 0 ? errno : EIO;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

int WriteStandardOutput(const char* data, std::size_t size) {
#ifdef _WIN32
    _setmode(1, _O_BINARY);
#endif
    while (size > 0) {
#ifdef _WIN32
        const int wrote = ::_write(1, data, size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size));
#else
        const ssize_t wrote = ::write(1, data, size);
#endif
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
#ifdef _WIN32
    return ::_isatty(stream) != 0;
#else
    return ::isatty(stream) != 0;
#endif
}

void DefaultBrokenPipe() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_DFL);
#endif
}

} // namespace platform
