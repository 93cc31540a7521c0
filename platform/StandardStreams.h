// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The process's standard streams as files: read whole, written unbuffered
// by the caller's own buffer, asked whether they are a terminal.
#include "platform/TextFile.h"

#include <cstddef>
#include <string>
#include <system_error>

namespace platform {

// Reads standard input to its end, as bytes (no text-mode translation), in
// pieces into one buffer (platform::ReadWholeStream). Returns 0, or the
// errno-style reason: of a failed read, ENOMEM when the memory runs out.
int ReadStandardInput(TFileBytes& bytes);

// Writes all of `size` bytes to standard output. Returns 0, or the
// errno-style reason of the first failed write: EPIPE when the reader has
// gone (on Windows too, whose pipe says so in two ways), ENOSPC when the
// disk is full.
int WriteStandardOutput(const char* data, std::size_t size);

// An errno-style reason as the system words it: Windows calls a full disk
// "There is not enough space on the disk".
std::error_code StreamError(int error);

// True when the stream (1 for standard output) is a terminal.
bool IsTerminal(int stream);

// Bytes through the stream (0, 1 or 2) unchanged: Windows' text mode would
// turn LF into CR LF and stop reading at a Ctrl-Z. Nothing to do elsewhere.
void SetBinaryMode(int stream);

// A closed pipe on standard output ends the process by SIGPIPE, quietly, as
// it ends every other filter: the system's default, restored here in case
// the parent set it aside. Nothing to do where there is no such signal.
void DefaultBrokenPipe();

} // namespace platform
