// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A file written in full before it takes the place of another: created with
// a fresh name in the target's folder (so that the move cannot cross file
// systems), then moved over the target in one step.
#include <cstdio>
#include <string>
#include <system_error>

namespace platform {

// Creates a new, empty file beside `target` and opens it for binary writing.
// When `target` is an existing file, the new one gets its permissions, and
// its group where this user may give it. Gives
// null and the reason when the folder cannot take a new file.
std::FILE* CreateFileBeside(const std::string& target, std::string& created, std::error_code& error);

// An open descriptor as a binary output stream; null and the reason (the
// descriptor closed) when that fails.
std::FILE* StreamOf(int fd, std::error_code& error);

// The file that writing to `path` should replace: links followed, each to
// the path it names, also when that file does not exist yet (a dangling link
// is written through, as a live one is). Fails only on a loop of links.
std::error_code FollowLinks(const std::string& path, std::string& target);

// True for an existing file that must not be replaced: nobody may write it
// (as the read-only attribute marks it on Windows), or this user may not.
bool IsReadOnlyFile(const std::string& path);

// Moves `from` over `to`, replacing `to` if it exists; `to` is never left
// half written. Gives the reason when the move failed.
std::error_code MoveOverTarget(const std::string& from, const std::string& to);

} // namespace platform
