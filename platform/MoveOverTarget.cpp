// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/MoveOverTarget.h"

#include <cerrno>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// A short name of its own, so that a long target name cannot push it over
// the system's limit; the leading dot keeps it out of sight on Unix.
std::string FreshNameBeside(const std::string& target, std::mt19937& random) {
    static const char Hex[] = "0123456789abcdef";
    std::string name = ".tunefolio-";
    for (int i = 0; i < 12; ++i)
        name += Hex[random() & 15U];
    name += ".tmp";
    return (std::filesystem::path(target).parent_path() / name).string();
}

int OpenNew(const std::string& path) {
#ifdef _WIN32
    int handle = -1;
    const errno_t failed = _sopen_s(&handle, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                    _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (failed != 0) errno = failed;
    return handle;
#else
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

void TakePermissions(int handle, const std::string& target) {
#ifdef _WIN32
    (void)handle;
    (void)target;
#else
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        (void)::fchmod(handle, existing.st_mode & 07777);
#endif
}

} // namespace

std::FILE* CreateFileBeside(const std::string& target, std::string& created, std::error_code& error) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = FreshNameBeside(target, random);
        const int handle = OpenNew(created);
        if (handle < 0) {
            if (errno == EEXIST) continue;
            error = std::error_code(errno, std::generic_category());
            created.clear();
            return nullptr;
        }
        TakePermissions(handle, target);
#ifdef _WIN32
        std::FILE* file = ::_fdopen(handle, "wb");
#else
        std::FILE* file = ::fdopen(handle, "wb");
#endif
        if (file == nullptr) {
            error = std::error_code(errno, std::generic_category());
#ifdef _WIN32
            ::_close(handle);
#else
            ::close(handle);
#endif
            std::remove(created.c_str());
            created.clear();
        }
        return file;
    }
    error = std::make_error_code(std::errc::file_exists);
    created.clear();
    return nullptr;
}

std::error_code FollowLinks(const std::string& path, std::string& target) {
    namespace fs = std::filesystem;
    // As many links as the system itself follows before it gives up.
    constexpr int MaxLinks = 40;
    fs::path current = path;
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) {
            target = current.string();
            return {};
        }
        const fs::path named = fs::read_symlink(current, error);
        if (error) return error;
        current = named.is_absolute() ? named : current.parent_path() / named;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

bool IsReadOnlyFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) return false;
    constexpr fs::perms AnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & AnyWrite) == fs::perms::none) return true;
#ifdef _WIN32
    return false;
#else
    return ::access(path.c_str(), W_OK) != 0;
#endif
}

std::error_code MoveOverTarget(const std::string& from, const std::string& to) {
#ifdef _WIN32
    if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return std::error_code(static_cast<int>(::GetLastError()), std::system_category());
    return {};
#else
    if (std::rename(from.c_str(), to.c_str()) != 0) return std::error_code(errno, std::generic_category());
    return {};
#endif
}

} // namespace platform
