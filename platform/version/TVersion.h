// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The values of a file's version-information block. Only the block's first
// translation counts; anything the block lacks leaves its field empty or 0.
#include <cstdint>
#include <string>

class TVersion {
  public:
    explicit TVersion(const std::string& fileName);

    std::string Comments;
    std::string CompanyName;
    std::string InternalName;
    std::string Language; // the system's name of the first translation's language
    std::string LegalTrademarks;
    std::string OriginalFileName;
    std::string ProductName;
    std::string ProductVersion;
    std::string LegalCopyright;
    std::string FileDescription;
    std::string FileVersion;
    std::int32_t Major = 0; // the four parts of the fixed file version
    std::int32_t Minor = 0;
    std::int32_t Release = 0;
    std::int32_t Build = 0;
};

// "Version 2.1 (Build 0.34)": the About box's version line and the bug
// report's subject.
std::string VersionText(const TVersion& version);
