// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/OutputTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

std::error_code Errno() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

std::optional<int> StreamNamed(const std::string& path) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/",
                                    "/proc/" + std::to_string(::getpid()) + "/fd/"};
    for (const std::string& prefix : prefixes) {
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string number = path.substr(prefix.size());
        if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(number);
    }
    return std::nullopt;
}

namespace {

// The kernel's protected_symlinks rule for each link of the chain the path
// starts: in a sticky folder that others may write, a link is followed
// only by its owner or when it belongs to the folder's owner.
std::error_code CheckLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current = path;
    for (int followed = 0; followed < 40; ++followed) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
        fs::path folder = current.parent_path();
        if (folder.empty()) folder = ".";
        struct stat parent {};
        if (::stat(folder.c_str(), &parent) != 0) return Errno();
        const bool shared = (parent.st_mode & S_ISVTX) != 0 && (parent.st_mode & S_IWOTH) != 0;
        if (shared && link.st_uid != ::geteuid() && link.st_uid != parent.st_uid)
            return std::make_error_code(std::errc::permission_denied);
        std::error_code error;
        const fs::path named = fs::read_symlink(current, error);
        if (error) return error;
        current = named.is_absolute() ? named : folder / named;
    }
    return {};
}

} // namespace

std::error_code ResolveOutputTarget(const std::string& path, TOutputTarget& target) {
    target = TOutputTarget();
    if (const auto descriptor = StreamNamed(path)) {
        if (::fcntl(*descriptor, F_GETFD) < 0) return Errno();
        target.Kind = TOutputTarget::kStream;
        target.Descriptor = *descriptor;
        return {};
    }
    if (const std::error_code refused = CheckLinks(path)) return refused;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return Errno();
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            target.Path = path; // a new name, no link on the way
            return {};
        }
        // A dangling link: the kernel makes the file it names, and so says
        // which that is.
        const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (made < 0) return Errno();
        ::close(made);
        target.Created = true;
        if (::stat(path.c_str(), &status) != 0) return Errno();
    }
    if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(status.st_mode)) {
        target.Kind = TOutputTarget::kInPlace;
        target.Path = path;
        target.Socket = S_ISSOCK(status.st_mode);
        return {};
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        const std::error_code error = Errno();
        if (target.Created) ::unlink(path.c_str());
        return error;
    }
    target.Path = resolved;
    std::free(resolved);
    return {};
}

int OpenInPlace(const TOutputTarget& target, std::error_code& error) {
    int fd = -1;
    if (target.Kind == TOutputTarget::kStream) {
        fd = ::fcntl(target.Descriptor, F_DUPFD_CLOEXEC, 3);
    } else if (target.Socket) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (target.Path.size() >= sizeof address.sun_path) {
            error = std::make_error_code(std::errc::filename_too_long);
            return -1;
        }
        std::memcpy(address.sun_path, target.Path.c_str(), target.Path.size() + 1);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            const int failed = errno;
            ::close(fd);
            errno = failed;
            fd = -1;
        }
    } else {
        fd = ::open(target.Path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    }
    if (fd < 0) error = Errno();
    return fd;
}

} // namespace platform
