// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Prints what the About box would show of a file's version block, read the
// same way (TVersion): the version line, then each string entry as KEY=VALUE
// in the block's own 8-bit text. For checking built, stripped or installed
// programs:
//   show-version-block FILE
// Exit status: 0 a block was read, 1 the file holds none (or cannot be read).
#include "platform/version/TVersion.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: show-version-block FILE\n";
        return 2;
    }
    const TVersion version(argv[1]);
    if (version.Language.empty()) {
        std::cerr << "show-version-block: no version block in " << argv[1] << '\n';
        return 1;
    }
    std::cout << VersionText(version) << '\n'
              << "Language=" << version.Language << '\n'
              << "Comments=" << version.Comments << '\n'
              << "CompanyName=" << version.CompanyName << '\n'
              << "FileDescription=" << version.FileDescription << '\n'
              << "FileVersion=" << version.FileVersion << '\n'
              << "InternalName=" << version.InternalName << '\n'
              << "LegalCopyright=" << version.LegalCopyright << '\n'
              << "LegalTrademarks=" << version.LegalTrademarks << '\n'
              << "OriginalFileName=" << version.OriginalFileName << '\n'
              << "ProductName=" << version.ProductName << '\n'
              << "ProductVersion=" << version.ProductVersion << '\n';
    return 0;
}
