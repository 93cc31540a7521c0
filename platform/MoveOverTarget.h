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
// When `target` is an existing file, the new one gets its permissions. Gives
// null and the reason when the folder cannot take a new file.
std::FILE* CreateFileBeside(const std::string& target, std::string& created, std::error_code& error);

// Moves `from` over `to`, replacing `to` if it exists; `to` is never left
// half written. Gives the reason when the move failed.
std::error_code MoveOverTarget(const std::string& from, const std::string& to);

} // namespace platform
