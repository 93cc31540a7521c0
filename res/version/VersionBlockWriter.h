// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Writes a version-information block in the layout the system reads (see
// platform/VersionBlock.h): for our own executable at build time, and for
// the tests' made-up files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TVersionBlockContent {
    struct TStringTable {
        std::string Key; // language and code page, e.g. "040904E4"
        std::vector<std::pair<std::string, std::u16string>> Strings;
    };

    // The fixed file information; without it the root has no value.
    std::optional<std::array<std::uint16_t, 4>> FileVersion;
    std::array<std::uint16_t, 4> ProductVersion{};
    std::vector<TStringTable> StringTables; // none: no "StringFileInfo"
    std::vector<std::pair<std::uint16_t, std::uint16_t>>
        Translations; // language, code page; none: no "VarFileInfo"
};

// The block's bytes, wLength of them; empty when it would exceed 65535 bytes.
std::string BuildVersionBlock(const TVersionBlockContent& content);
