// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Where an executable keeps its version-information block:
//  - a Windows (PE) image: the resource of type RT_VERSION (16) and name 1,
//    first language, found through the resource directory;
//  - an ELF image (our own Linux builds): the section VersionSectionName,
//    which the build fills with the same block.
// Every offset and size read from the file is checked against the file; the
// resource directory is walked exactly three levels deep, so an entry that
// points back at a directory cannot loop.
#include "platform/version/ByteSource.h"

#include <cstdint>
#include <optional>

namespace platform {

inline constexpr char VersionSectionName[] = ".tfversion";

struct TByteRange {
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
};

// The bytes that hold the block (possibly followed by padding), or nothing.
std::optional<TByteRange> FindVersionBlock(const TByteSource& file);

} // namespace platform
