// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The system's version-information calls and our stand-ins for them. The
// buffer that our GetFileVersionInfoA fills holds the block itself (wLength bytes, as the
// file has it) followed by an equal area where every text value is kept
// converted to Windows-1252, so VerQueryValueA hands out 8-bit text; it is
// GetFileVersionInfoSizeA bytes long, and VerQueryValueA relies on a buffer
// filled that way.
#include "platform/version/ByteSource.h"

#include <cstdint>

namespace platform {

// The system's calls. On Windows they are the system's own; elsewhere they
// are the readers below.

// Bytes needed for the block of a file; 0 when it has none (missing file, not
// an executable, no block, a block that does not fit where it is kept).
std::uint32_t GetFileVersionInfoSizeA(const char* fileName, std::uint32_t* handle);

// Fills `data` (`size` bytes, at least what the call above gave). False when
// the file has no block or the buffer is too small.
bool GetFileVersionInfoA(const char* fileName, std::uint32_t handle, std::uint32_t size, void* data);

// The value at a path of keys ("\" the fixed file information,
// "\VarFileInfo\Translation", "\StringFileInfo\040904E4\ProductName"): binary
// values with their length in bytes, text as zero-terminated Windows-1252
// with its length in characters, terminator included (characters the code
// page lacks become "?"). False when the path names no node or a binary node
// without a value.
bool VerQueryValueA(const void* block, const char* subBlock, const void** buffer, unsigned* length);

// The system's name of a language identifier, cut to fit `size` characters
// with the terminator. Returns the characters written without the
// terminator, 0 for a language it does not know.
std::uint32_t VerLanguageNameA(std::uint32_t language, char* name, std::uint32_t size);

// Our readers, the same four calls on every system (on Windows the tests
// compare them with the system's).
std::uint32_t ReadVersionInfoSize(const char* fileName);
bool ReadVersionInfo(const char* fileName, std::uint32_t size, void* data);
bool QueryVersionValue(const void* block, const char* subBlock, const void** buffer, unsigned* length);
std::uint32_t LanguageName(std::uint32_t language, char* name, std::uint32_t size);

// The first two over a file already open or in memory (the fuzz targets use these).
std::uint32_t VersionInfoSize(const TByteSource& file);
bool VersionInfo(const TByteSource& file, std::uint32_t size, void* data);

} // namespace platform
