// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "ExecutableImages.h"

namespace testing_support {
namespace {

// Builds small PE and ELF files in memory as byte strings, each wrapping the caller's bytes in
// just enough header for a reader to find them. Both builders write number fields through one
// helper that places the low byte first or last and grows the string with zeros when a field lies
// past its end. Fields not written stay zero. The PE builder works at fixed offsets, while the ELF
// builder computes its layout from the sizes of the name and contents.
void Put(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t width, bool big) {
    if (bytes.size() < offset + width) bytes.resize(offset + width, '\0');
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t at = big ? offset + width - 1 - i : offset + i;
        bytes[at] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace

void Poke(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t width) {
    Put(bytes, offset, value, width, false);
}

std::string PeImage(const std::string& block) {
    constexpr std::uint32_t SectionRva = 0x1000;
    // The headers and the resource tree fill exactly the bytes before the block. No field written
    // below ends past this size, so the final append puts the block at pe::Block.
    std::string image(pe::Block, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    Poke(image, pe::HeaderOffsetField, 0x40, 4);
    // The explicit length keeps the two NULs, at which a plain C string would end.
    image.replace(0x40, 4, std::string("PE\0\0", 4));
    Poke(image, 0x44, 0x14C, 2); // i386
    Poke(image, pe::SectionCountField, 1, 2);
    Poke(image, pe::OptionalSizeField, 0xE0, 2);
    Poke(image, 0x56, 0x0102, 2); // executable, 32-bit
    Poke(image, pe::MagicField, 0x10B, 2);
    Poke(image, pe::DirectoryCountField, 16, 4);
    Poke(image, pe::ResourceRvaField, SectionRva, 4);
    // 0x58 is the tree before the block: three directories of 0x10 + 8 bytes, then a 16-byte data
    // entry.
    Poke(image, pe::ResourceRvaField + 4, 0x58 + block.size(), 4);

    image.replace(0x138, 5, ".rsrc");
    Poke(image, 0x140, 0x58 + block.size(), 4); // virtual size
    Poke(image, 0x144, SectionRva, 4);
    Poke(image, pe::SectionRawSizeField, 0x58 + block.size(), 4);
    Poke(image, pe::SectionRawPointerField, pe::ResourceSection, 4);
    Poke(image, 0x15C, 0x40000040, 4); // initialised data, readable

    // Three directory levels (type, name, language), each with one numbered
    // entry, then the data entry and the block.
    Poke(image, pe::RootIdCountField, 1, 2);
    Poke(image, pe::ResourceSection + 0x10, 16, 4); // RT_VERSION
    // The high bit marks a subdirectory; the rest is its offset from the root, here 0x18.
    Poke(image, pe::TypeEntryDataField, 0x80000018, 4);
    Poke(image, pe::ResourceSection + 0x18 + 0x0E, 1, 2);
    Poke(image, pe::NameEntryIdField, 1, 4);
    Poke(image, pe::NameEntryDataField, 0x80000030, 4);
    Poke(image, pe::ResourceSection + 0x30 + 0x0E, 1, 2);
    Poke(image, pe::ResourceSection + 0x40, 0x0409, 4);
    Poke(image, pe::LanguageEntryDataField, 0x48, 4);
    // Unlike the tree's offsets, this is an RVA: 0x1058 maps to file offset 0x258.
    Poke(image, pe::DataRvaField, SectionRva + 0x58, 4);
    Poke(image, pe::DataSizeField, block.size(), 4);
    return image + block;
}

std::string ElfImage(const std::string& name, const std::string& contents, TElfShape shape, bool noBits) {
    const std::size_t headerSize = shape.Wide ? 64 : 52;
    const std::size_t entrySize = shape.Wide ? 64 : 40;
    // With the name ".rc", the leading NUL is byte 0, the name starts at 1 and ".shstrtab" at 5,
    // which is name.size() + 2.
    const std::string names = std::string(1, '\0') + name + '\0' + ".shstrtab" + '\0';
    const std::size_t contentsAt = headerSize;
    const std::size_t namesAt = contentsAt + contents.size();
    // Rounds up to a multiple of 8: 75 becomes 80.
    const std::size_t tableAt = (namesAt + names.size() + 7) / 8 * 8;
    const bool big = shape.Big;

    std::string image(headerSize, '\0');
    // The literal is split because "\x7FE" would take the E as another hex digit.
    image.replace(0, 4,
                  "\x7F"
                  "ELF");
    image[4] = shape.Wide ? 2 : 1;
    image[5] = big ? 2 : 1;
    image[6] = 1;
    Put(image, 16, 2, 2, big); // executable
    Put(image, 20, 1, 4, big);
    if (shape.Wide) {
        Put(image, 0x28, tableAt, 8, big);
        Put(image, 0x34, headerSize, 2, big);
        Put(image, 0x3A, entrySize, 2, big);
        Put(image, 0x3C, 3, 2, big);
        Put(image, 0x3E, 2, 2, big);
    } else {
        Put(image, 0x20, tableAt, 4, big);
        Put(image, 0x28, headerSize, 2, big);
        Put(image, 0x2E, entrySize, 2, big);
        Put(image, 0x30, 3, 2, big);
        Put(image, 0x32, 2, 2, big);
    }
    image += contents + names;
    // Adds the padding and three zeroed entries; entry 0 stays zero, as ELF's null section.
    image.resize(tableAt + 3 * entrySize, '\0');

    const auto section = [&](std::size_t index, std::uint32_t nameAt, std::uint32_t type, std::size_t offset,
                             std::size_t size) {
        const std::size_t at = tableAt + index * entrySize;
        Put(image, at, nameAt, 4, big);
        Put(image, at + 4, type, 4, big);
        if (shape.Wide) {
            Put(image, at + 24, offset, 8, big);
            Put(image, at + 32, size, 8, big);
        } else {
            Put(image, at + 16, offset, 4, big);
            Put(image, at + 20, size, 4, big);
        }
    };
    // With noBits only the type changes: the contents stay in the image, and offset and size still
    // describe them.
    section(1, 1, noBits ? 8 : 1, contentsAt, contents.size());
    section(2, static_cast<std::uint32_t>(name.size() + 2), 3, namesAt, names.size());
    return image;
}

} // namespace testing_support
