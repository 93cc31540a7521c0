// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace platform {

namespace {

std::optional<TFileIdentity> IdentityOf(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return TFileIdentity{static_cast<std::uint64_t>(status.st_dev),
                         static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

std::optional<TFileIdentity> RegularFileIdentity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return IdentityOf(status);
}

std::optional<TFileIdentity> StandardStreamIdentity(int stream) {
    struct stat status {};
    if (::fstat(stream, &status) != 0) return std::nullopt;
    return IdentityOf(status);
}

} // namespace platform
