// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Which file a path or an open stream is, whatever the name it is reached
// by: the device and the file's number on it, so that a link, a second hard
// link or a relative path to one file all compare equal.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t File = 0;
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

// The regular file a path leads to, links followed; none when there is no
// such file (missing, a folder, a device, a pipe).
std::optional<TFileIdentity> RegularFileIdentity(const std::string& path);

// The same for standard input (0) or standard output (1) when it is
// redirected from or to a regular file.
std::optional<TFileIdentity> StandardStreamIdentity(int stream);

} // namespace platform
