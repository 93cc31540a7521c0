// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Writes the version target's seeds into the folder given: the tests' kinds
// of file around a block with two translations, strings and the fixed file
// information (a raw block, a PE image, 64-bit little-endian and 32-bit
// big-endian ELF images), and a PE image whose block lacks both tables.
#include "ExecutableImages.h"
#include "platform/version/VersionLocator.h"
#include "res/version/VersionBlockWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    using namespace testing_support;
    TVersionBlockContent content;
    content.FileVersion = {{2, 1, 0, 34}};
    content.ProductVersion = {{2, 1, 0, 0}};
    content.StringTables = {
        {"040904E4", {{"ProductName", u"TUNEFOLIO"}, {"LegalCopyright", u"\u00A9 Quillspar"}}},
        {"040704B0", {{"FileVersion", u"2.1.0.34"}}}};
    content.Translations = {{0x0409, 0x04E4}, {0x0407, 0x04B0}};
    const std::string block = BuildVersionBlock(content);
    TVersionBlockContent bare;
    const std::string name = platform::VersionSectionName;
    const std::pair<const char*, std::string> seeds[] = {
        {"block", block},
        {"pe", PeImage(block)},
        {"pe-bare", PeImage(BuildVersionBlock(bare))},
        {"elf64le", ElfImage(name, block)},
        {"elf32be", ElfImage(name, block, {false, true})},
    };
    for (const auto& [file, bytes] : seeds) {
        std::ofstream out(std::string(argv[1]) + "/" + file, std::ios::binary);
        out << bytes;
        if (!out) return 1;
    }
    return 0;
}
