// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Smallest executables that carry a version block where the reader looks:
// a PE image with one resource section, an ELF image with one section.
#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

// Where the PE image keeps the fields the corruption tests change.
namespace pe {
inline constexpr std::size_t HeaderOffsetField = 0x3C;
inline constexpr std::size_t SectionCountField = 0x46;
inline constexpr std::size_t OptionalSizeField = 0x54;
inline constexpr std::size_t MagicField = 0x58;
inline constexpr std::size_t DirectoryCountField = 0xB4;
inline constexpr std::size_t ResourceRvaField = 0xC8;
inline constexpr std::size_t SectionRawSizeField = 0x148;
inline constexpr std::size_t SectionRawPointerField = 0x14C;
inline constexpr std::size_t ResourceSection = 0x200; // the root directory
inline constexpr std::size_t RootIdCountField = ResourceSection + 0x0E;
inline constexpr std::size_t TypeEntryDataField = ResourceSection + 0x14;
inline constexpr std::size_t NameEntryIdField = ResourceSection + 0x28;
inline constexpr std::size_t NameEntryDataField = ResourceSection + 0x2C;
inline constexpr std::size_t LanguageEntryDataField = ResourceSection + 0x44;
inline constexpr std::size_t DataRvaField = ResourceSection + 0x48;
inline constexpr std::size_t DataSizeField = ResourceSection + 0x4C;
inline constexpr std::size_t Block = ResourceSection + 0x58;
} // namespace pe

// A 32-bit PE image whose RT_VERSION resource (name 1, language 0409) holds `block`.
std::string PeImage(const std::string& block);

struct TElfShape {
    bool Wide = true; // 64-bit
    bool Big = false; // big-endian
};

// An ELF image with one section `name` holding `contents` (of type NOBITS
// when `noBits`) and the section-name table.
std::string ElfImage(const std::string& name, const std::string& contents, TElfShape shape = {},
                     bool noBits = false);

// Writes an unsigned little-endian value of `width` bytes at `offset`.
void Poke(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t width);

} // namespace testing_support
