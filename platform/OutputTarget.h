// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Where writing to a path the user named goes, as the system itself resolves
// it (links followed by the kernel, never by hand):
//  - a name of one of the process's open descriptors (/dev/stdout,
//    /dev/stderr, /dev/fd/N, /proc/self/fd/N) is that stream, written into as
//    it stands (appending where it appends), never reopened or replaced;
//  - a character device, a FIFO or a socket is written into;
//  - a regular file, existing or not, is replaced: the caller writes a new
//    file beside the file the path finally names and moves it over that one;
//  - a link in a sticky folder that others may write (/tmp), owned by
//    neither the caller nor the folder's owner, is refused ("Permission
//    denied"), as the kernel's protected_symlinks rule refuses it, whatever
//    that setting is on this system.
#include <optional>
#include <string>
#include <system_error>

namespace platform {

struct TOutputTarget {
    enum TKind { kFile, kInPlace, kStream };
    TKind Kind = kFile;
    // kFile: the file to replace, links resolved; kInPlace: the path to open.
    std::string Path;
    int Descriptor = -1; // kStream: the process's own descriptor
    // kFile: the empty file made where a dangling link pointed, so that the
    // kernel named it; the caller removes it again when the output fails.
    bool Created = false;
    bool Socket = false; // kInPlace: connected to, not opened
};

std::error_code ResolveOutputTarget(const std::string& path, TOutputTarget& target);

// The descriptor a path names by its number (/dev/stdout is 1), if it does;
// looks at the name only.
std::optional<int> StreamNamed(const std::string& path);

// Opens a kInPlace or kStream target for binary writing: a descriptor of its
// own (the stream's duplicated), or -1 and the reason.
int OpenInPlace(const TOutputTarget& target, std::error_code& error);

} // namespace platform
