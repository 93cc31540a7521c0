// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/MoveOverTarget.h"
#include "platform/MoveOverTarget_os.h"
#include "platform/Path.h"

#include <cerrno>
#include <filesystem>
#include <random>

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
    return Utf8Path(FsPath(target).parent_path() / name);
}

} // namespace

std::FILE* CreateFileBeside(const std::string& target, std::string& created, std::error_code& error) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = FreshNameBeside(target, random);
        const int handle = os::OpenNew(created);
        if (handle < 0) {
            if (errno == EEXIST) continue;
            error = std::error_code(errno, std::generic_category());
            created.clear();
            return nullptr;
        }
        std::FILE* file = os::WriteStream(handle, target);
        if (file == nullptr) {
            error = std::error_code(errno, std::generic_category());
            RemoveFile(created);
            created.clear();
        }
        return file;
    }
    error = std::make_error_code(std::errc::file_exists);
    created.clear();
    return nullptr;
}

std::FILE* StreamOf(int fd, std::error_code& error) {
    std::FILE* file = os::WriteStream(fd, {});
    if (file == nullptr) error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
    return file;
}

std::error_code FollowLinks(const std::string& path, std::string& target) {
    namespace fs = std::filesystem;
    // As many links as the system itself follows before it gives up.
    constexpr int MaxLinks = 40;
    fs::path current = FsPath(path);
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) {
            target = Utf8Path(current);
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
    const fs::file_status status = fs::status(FsPath(path), error);
    if (error || !fs::is_regular_file(status)) return false;
    constexpr fs::perms AnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & AnyWrite) == fs::perms::none) return true;
    return !os::UserMayWrite(path);
}

} // namespace platform
