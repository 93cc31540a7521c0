// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Reads one INI file completely at construction and answers lookups by
// section and key. Literal by design:
//  - a line is a header when its very first character is "[";
//  - a comment when its very first character is ";";
//  - lines are read in pieces of at most 255 characters (see platform/TextFile.h);
//  - keys match exactly and case-sensitively, with no blank before the "=";
//  - section lines are sorted case-insensitively, equal lines stored once;
//  - two headers of one name give two sections, and lookups find the first;
//  - the code page is decided from the bytes (platform/FileText.h) unless
//    the caller chooses one; a UTF-16 file is read as its UTF-8 form.
// It never writes a file and never reports anything: a file that cannot be
// opened gives a reader without sections.
#include "db/TNameIndex.h"
#include "db/TSections.h"
#include "platform/CodePage.h"
#include "platform/FileText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TIni {
  public:
    std::vector<TSections> Sections;
    std::string FileName;
    std::int32_t LineCount = 0;
    std::int32_t SectionCount = 0;

    // A bare file name: looked for in the current directory, then in the
    // Windows directory.
    explicit TIni(std::string_view fileName, platform::TCodePageChoice choice = platform::AutoCodePage);

    // A file at a path of the user's choosing (tunefolio-cli --db).
    static TIni FromPath(const std::string& path, platform::TCodePageChoice choice = platform::AutoCodePage);

    // File contents already in memory, as if read from a file.
    static TIni FromBytes(std::string bytes, platform::TCodePageChoice choice = platform::AutoCodePage);

    bool Opened() const { return Open; }
    int OpenError() const { return Error; } // errno-style reason when not opened
    // The code page the file is read in; a file not opened has the system's.
    const platform::TCodePage& CodePage() const { return *Page; }

    void ReadSectionNames(std::vector<std::string_view>& names) const;
    const TSections* FindSection(std::string_view name) const;
    // What FindSection gives for the name of Sections[index], without the
    // lookup: the first section of that name.
    const TSections& FirstOfName(std::size_t index) const { return Sections[FirstIndex[index]]; }
    std::string_view ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // The file's bytes, which every text of the reader views; shared so that
    // the catalogue can keep them after the reader is gone.
    std::shared_ptr<const std::string> Bytes() const { return Buffer; }

  private:
    explicit TIni(platform::TCodePageChoice choice);
    bool TryOpen(const std::string& path);
    void Parse();

    std::shared_ptr<std::string> Buffer = std::make_shared<std::string>();
    TNameIndex SectionIndex;               // name -> first section of that name
    std::vector<std::uint32_t> FirstIndex; // per section: the first of its name
    platform::TCodePageChoice Choice = platform::AutoCodePage;
    const platform::TCodePage* Page = nullptr;
    bool Open = false;
    int Error = 0;
};

// Values read from a section: the operations the catalogue needs, on a
// section already found.
std::string_view ReadString(const TSections* section, std::string_view key, std::string_view fallback);
std::int32_t ReadInteger(const TSections* section, std::string_view key, std::int32_t fallback);
bool ReadBool(const TSections* section, std::string_view key, bool fallback);
