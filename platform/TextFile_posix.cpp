// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/TextFile_os.h"

#include "platform/RunOnThreads.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform::os {

bool ReadParts(int fd, char* buffer, std::size_t size, unsigned threads, std::size_t partBytes) {
    const std::size_t parts = size / partBytes + (size % partBytes != 0 ? 1 : 0);
    std::atomic<bool> whole{true};
    RunOnThreads(threads, parts, [&](std::size_t part) {
        std::size_t at = part * partBytes;
        const std::size_t end = std::min(size, at + partBytes);
        while (at < end && whole) {
            const auto got =
                ::pread(fd, buffer + at, std::min<std::size_t>(end - at, 1u << 30), static_cast<off_t>(at));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                whole = false;
                return;
            }
            at += static_cast<std::size_t>(got);
        }
    });
    // pread leaves the file's offset at its start; the reads that follow
    // carry on from the end of the parts.
    return whole && ::lseek(fd, static_cast<off_t>(size), SEEK_SET) == static_cast<off_t>(size);
}

int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

bool StatPath(const std::string& path, struct stat& status) {
    return ::stat(path.c_str(), &status) == 0;
}

} // namespace platform::os
