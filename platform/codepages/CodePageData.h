// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The tables that tools/gen-codepages writes into this folder: Windows' own
// code-page tables as Wine ships them, and Unicode's simple lower-case
// mapping. U+FFFD stands for a byte or pair that Windows rejects.
#include <cstddef>
#include <cstdint>

namespace platform::codepages {

// Where Windows encodes a character otherwise than the first byte sequence
// that decodes to it; Bytes 0: it has no encoding at all.
struct TEncodeOverride {
    char16_t Unicode;
    std::uint16_t Bytes; // a single byte, or lead byte * 256 + trail byte
};

struct TSingleByteData {
    unsigned Number;
    char16_t Decode[256];
    const TEncodeOverride* Overrides;
    std::size_t OverrideCount;
};

struct TDoubleByteData {
    unsigned Number;
    const char16_t* Single;       // 256: a byte that is no lead byte
    const std::uint8_t* LeadRows; // 256: 0, or the lead byte's row in Rows plus 1
    const char16_t (*Rows)[256];  // per lead byte, by trail byte
    const TEncodeOverride* Overrides;
    std::size_t OverrideCount;
};

struct TCaseMapping {
    char32_t Upper;
    char32_t Lower;
};

extern const TSingleByteData Cp874, Cp1250, Cp1251, Cp1252, Cp1253, Cp1254, Cp1255, Cp1256, Cp1257, Cp1258;
extern const TDoubleByteData Cp932, Cp936, Cp949, Cp950;

extern const TCaseMapping UnicodeLower[]; // sorted by Upper
extern const std::size_t UnicodeLowerCount;

} // namespace platform::codepages
