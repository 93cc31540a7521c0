// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/MoveOverTarget.h"
#include "platform/MoveOverTarget_os.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace os {

int OpenNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

std::FILE* WriteStream(int handle, const std::string& target) {
    struct stat existing {};
    if (!target.empty() && ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // The group first: a change of group may clear the set-group bit,
        // which the mode then gives back. A group this user is not in stays
        // the folder's default.
        [[maybe_unused]] const int grouped = ::fchown(handle, static_cast<uid_t>(-1), existing.st_gid);
        (void)::fchmod(handle, existing.st_mode & 07777);
    }
    std::FILE* file = ::fdopen(handle, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(handle);
        errno = error;
    }
    return file;
}

bool UserMayWrite(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace os

std::error_code MoveOverTarget(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return std::error_code(errno, std::generic_category());
    return {};
}

} // namespace platform
