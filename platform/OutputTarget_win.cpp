// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/OutputTarget.h"

#include "platform/MoveOverTarget.h"
#include "platform/Path.h"
#include "platform/WidePath.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <io.h>

namespace platform {

// Windows has no descriptor names, no sticky folders and few links: a link
// is followed to the file it names, a device (NUL, CON) is written into.
std::error_code ResolveOutputTarget(const std::string& path, TOutputTarget& target) {
    namespace fs = std::filesystem;
    target = TOutputTarget();
    if (const std::error_code error = FollowLinks(path, target.Path)) return error;
    std::error_code ignored;
    const fs::file_status status = fs::status(FsPath(target.Path), ignored);
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
    if (fs::exists(status) && !fs::is_regular_file(status)) target.Kind = TOutputTarget::kInPlace;
    return {};
}

// Windows names no descriptor by a path.
std::optional<int> StreamNamed(const std::string& /*path*/) {
    return std::nullopt;
}

int OpenInPlace(const TOutputTarget& target, std::error_code& error) {
    const int fd = target.Kind == TOutputTarget::kStream
                       ? ::_dup(target.Descriptor)
                       : ::_wopen(WidePath(target.Path).c_str(), _O_WRONLY | _O_BINARY);
    if (fd < 0) error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
    return fd;
}

} // namespace platform
