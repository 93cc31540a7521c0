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

// Device 0: the system could not tell the volume (Wine does not for a
// standard stream the Unix shell redirected). Such an identity matches the
// same file number on any device: taking an unknown volume for the
// database's only ever refuses a write, never lets one through.
struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t File = 0;
    friend bool operator==(const TFileIdentity& a, const TFileIdentity& b) {
        return a.File == b.File && (a.Device == b.Device || a.Device == 0 || b.Device == 0);
    }
};

// The regular file a path leads to, links followed; none when there is no
// such file (missing, a folder, a device, a pipe).
std::optional<TFileIdentity> RegularFileIdentity(const std::string& path);

// The same for standard input (0) or standard output (1) when it is
// redirected from or to a regular file.
std::optional<TFileIdentity> StandardStreamIdentity(int stream);

} // namespace platform
