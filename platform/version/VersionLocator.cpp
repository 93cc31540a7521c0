// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/version/VersionLocator.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// --- PE -------------------------------------------------------------------

constexpr std::uint32_t ResourceTypeVersion = 16;
constexpr std::uint32_t VersionResourceName = 1;
constexpr std::uint32_t SubdirectoryBit = 0x80000000u;

class TPeImage {
  public:
    explicit TPeImage(const TByteSource& file) : File(file) {}

    bool ReadHeaders() {
        std::uint16_t mz = 0;
        std::uint32_t peOffset = 0;
        std::uint32_t signature = 0;
        if (!File.U16(0, false, mz) || mz != 0x5A4D) return false;
        if (!File.U32(0x3C, false, peOffset) || !File.U32(peOffset, false, signature)) return false;
        if (signature != 0x00004550) return false; // "PE\0\0"
        const std::uint64_t coff = std::uint64_t{peOffset} + 4;
        std::uint16_t optionalSize = 0;
        std::uint16_t sectionCount = 0;
        if (!File.U16(coff + 2, false, sectionCount) || !File.U16(coff + 16, false, optionalSize))
            return false;
        const std::uint64_t optional = coff + 20;

        std::uint16_t magic = 0;
        if (!File.U16(optional, false, magic)) return false;
        std::uint64_t countAt = 0;
        if (magic == 0x10B)
            countAt = 92; // PE32
        else if (magic == 0x20B)
            countAt = 108; // PE32+
        else
            return false;
        const std::uint64_t resourceEntry = countAt + 4 + 2 * 8; // data directory 2
        std::uint32_t directoryCount = 0;
        if (resourceEntry + 8 > optionalSize || !File.U32(optional + countAt, false, directoryCount) ||
            directoryCount < 3)
            return false;
        if (!File.U32(optional + resourceEntry, false, ResourceRva) || ResourceRva == 0) return false;
        return ReadSections(optional + optionalSize, sectionCount);
    }

    // The file offset of `size` bytes at a relative virtual address, when a
    // section holds all of them in the file.
    std::optional<std::uint64_t> FileOffset(std::uint64_t rva, std::uint64_t size) const {
        for (const TPeSection& section : Sections) {
            if (rva >= section.Address && rva - section.Address <= section.RawSize &&
                size <= section.RawSize - (rva - section.Address))
                return std::uint64_t{section.RawPointer} + (rva - section.Address);
        }
        return std::nullopt;
    }

    // The data field of the directory entry with this id, or of the first
    // entry when `id` is empty. The entries follow the directory's header.
    std::optional<std::uint32_t> Entry(std::uint64_t directoryRva, std::optional<std::uint32_t> id) const {
        const auto header = FileOffset(directoryRva, 16);
        std::uint16_t named = 0;
        std::uint16_t numbered = 0;
        if (!header || !File.U16(*header + 12, false, named) || !File.U16(*header + 14, false, numbered))
            return std::nullopt;
        const std::uint32_t count = std::uint32_t{named} + numbered;
        const auto entries = FileOffset(directoryRva + 16, 8ull * count);
        if (!entries) return std::nullopt;
        for (std::uint32_t k = 0; k < count; ++k) {
            std::uint32_t name = 0;
            std::uint32_t data = 0;
            if (!File.U32(*entries + 8ull * k, false, name) ||
                !File.U32(*entries + 8ull * k + 4, false, data))
                return std::nullopt;
            if (!id || (k >= named && name == *id)) return data;
        }
        return std::nullopt;
    }

    std::optional<TByteRange> VersionResource() const {
        const auto type = Entry(ResourceRva, ResourceTypeVersion);
        if (!type || (*type & SubdirectoryBit) == 0) return std::nullopt;
        const auto name = Entry(ResourceRva + (*type & ~SubdirectoryBit), VersionResourceName);
        if (!name || (*name & SubdirectoryBit) == 0) return std::nullopt;
        const auto language = Entry(ResourceRva + (*name & ~SubdirectoryBit), std::nullopt);
        if (!language || (*language & SubdirectoryBit) != 0) return std::nullopt;

        const auto dataEntry = FileOffset(ResourceRva + *language, 8);
        std::uint32_t dataRva = 0;
        std::uint32_t dataSize = 0;
        if (!dataEntry || !File.U32(*dataEntry, false, dataRva) || !File.U32(*dataEntry + 4, false, dataSize))
            return std::nullopt;
        const auto data = FileOffset(dataRva, dataSize);
        if (!data) return std::nullopt;
        return TByteRange{*data, dataSize};
    }

  private:
    struct TPeSection {
        std::uint32_t Address = 0;
        std::uint32_t RawSize = 0;
        std::uint32_t RawPointer = 0;
    };

    bool ReadSections(std::uint64_t table, std::uint16_t count) {
        Sections.resize(count);
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint64_t header = table + 40ull * i;
            if (!File.U32(header + 12, false, Sections[i].Address) ||
                !File.U32(header + 16, false, Sections[i].RawSize) ||
                !File.U32(header + 20, false, Sections[i].RawPointer))
                return false;
        }
        return true;
    }

    const TByteSource& File;
    std::vector<TPeSection> Sections;
    std::uint32_t ResourceRva = 0;
};

// --- ELF ------------------------------------------------------------------

constexpr std::uint32_t SectionNoBits = 8;

struct TElfSection {
    std::uint32_t Name = 0;
    std::uint32_t Type = 0;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
};

class TElfImage {
  public:
    explicit TElfImage(const TByteSource& file) : File(file) {}

    bool ReadHeaders() {
        unsigned char ident[16];
        if (!File.Read(0, ident, sizeof ident) || std::memcmp(ident,
                                                              "\x7F"
                                                              "ELF",
                                                              4) != 0)
            return false;
        if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2)) return false;
        Wide = ident[4] == 2;
        Big = ident[5] == 2;
        std::uint16_t entrySize = 0;
        if (Wide) {
            if (!File.U64(0x28, Big, Table) || !File.U16(0x3A, Big, entrySize) ||
                !File.U16(0x3C, Big, Count) || !File.U16(0x3E, Big, Names))
                return false;
        } else {
            std::uint32_t table = 0;
            if (!File.U32(0x20, Big, table) || !File.U16(0x2E, Big, entrySize) ||
                !File.U16(0x30, Big, Count) || !File.U16(0x32, Big, Names))
                return false;
            Table = table;
        }
        EntrySize = entrySize;
        return EntrySize >= (Wide ? 64u : 40u) && Names < Count;
    }

    bool Section(std::uint32_t index, TElfSection& section) const {
        const std::uint64_t at = Table + EntrySize * index;
        if (at < Table) return false;
        if (!File.U32(at, Big, section.Name) || !File.U32(at + 4, Big, section.Type)) return false;
        if (Wide) return File.U64(at + 24, Big, section.Offset) && File.U64(at + 32, Big, section.Size);
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        if (!File.U32(at + 16, Big, offset) || !File.U32(at + 20, Big, size)) return false;
        section.Offset = offset;
        section.Size = size;
        return true;
    }

    std::optional<TByteRange> VersionSection() const {
        TElfSection names;
        if (!Section(Names, names)) return std::nullopt;
        const std::size_t wanted = sizeof VersionSectionName; // with its terminator
        for (std::uint32_t i = 0; i < Count; ++i) {
            TElfSection section;
            if (!Section(i, section)) return std::nullopt;
            if (section.Name >= names.Size || wanted > names.Size - section.Name ||
                names.Offset > UINT64_MAX - section.Name)
                continue;
            char name[sizeof VersionSectionName];
            if (!File.Read(names.Offset + section.Name, name, wanted)) continue;
            if (std::memcmp(name, VersionSectionName, wanted) != 0 || section.Type == SectionNoBits) continue;
            return TByteRange{section.Offset, section.Size};
        }
        return std::nullopt;
    }

  private:
    const TByteSource& File;
    bool Wide = false;
    bool Big = false;
    std::uint64_t Table = 0;
    std::uint64_t EntrySize = 0;
    std::uint16_t Count = 0;
    std::uint16_t Names = 0;
};

} // namespace

std::optional<TByteRange> FindVersionBlock(const TByteSource& file) {
    std::optional<TByteRange> range;
    TPeImage pe(file);
    TElfImage elf(file);
    if (pe.ReadHeaders())
        range = pe.VersionResource();
    else if (elf.ReadHeaders())
        range = elf.VersionSection();
    // The headers may claim bytes the file does not have (a section's size
    // is not checked elsewhere): such a range holds no block.
    if (range && (range->Offset > file.Size() || range->Size > file.Size() - range->Offset))
        return std::nullopt;
    return range;
}

} // namespace platform
