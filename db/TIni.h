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
//  - the code page is decided from the bytes (platform/FileCodePage.h) unless
//    the caller chooses one; a UTF-16 file is read as its UTF-8 form.
// It never writes a file and never reports anything: a file that cannot be
// opened (or is not a regular file) gives a reader without sections, and so
// does one whose read fails (Failures holds the reason; the bytes before it
// are not kept), where the lookup stops rather than pass it over. The
// bytes are read at construction; the sections are cut out of them on the
// first call that needs them, so that the catalogue's loader, which reads the
// bytes in its own single pass, never pays for them.
#include "db/TNameIndex.h"
#include "db/TSections.h"
#include "platform/CodePage.h"
#include "platform/FileCodePage.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

class TIni {
  public:
    std::string FileName;
    // Each place tried that did not open, with the reason, in the order tried.
    std::vector<std::pair<std::string, std::error_code>> Failures;

    // A bare file name: looked for in the current directory, then in the
    // Windows directory.
    explicit TIni(std::string_view fileName, platform::TCodePageChoice choice = platform::AutoCodePage);

    // A file at a path of the user's choosing (tunefolio-cli --db).
    static TIni FromPath(const std::string& path, platform::TCodePageChoice choice = platform::AutoCodePage);

    // File contents already in memory, as if read from a file.
    static TIni FromBytes(std::string bytes, platform::TCodePageChoice choice = platform::AutoCodePage);
    // Bytes read from a stream (standard input), which messages call `name`.
    static TIni FromStream(platform::TFileBytes bytes, std::string name,
                           platform::TCodePageChoice choice = platform::AutoCodePage);
    // What messages call the file: its path, or the stream's name.
    const std::string& ShownName() const { return StreamName.empty() ? FileName : StreamName; }

    bool Opened() const { return Open; }
    // Why the file was not opened: the system's reason, or platform::TFileKind.
    std::error_code OpenError() const { return Error; }
    // The code page the file is read in; a file not opened has the chosen
    // one, else the system's.
    const platform::TCodePage& CodePage() const { return *Page; }

    const std::vector<TSections>& Sections() const { return Parsed().Sections; }
    std::int32_t LineCount() const { return Parsed().LineCount; }
    std::int32_t SectionCount() const { return Parsed().SectionCount; }

    void ReadSectionNames(std::vector<std::string_view>& names) const;
    const TSections* FindSection(std::string_view name) const;
    // What FindSection gives for the name of Sections()[index], without the
    // lookup: the first section of that name.
    const TSections& FirstOfName(std::size_t index) const {
        return Parsed().Sections[Parsed().FirstIndex[index]];
    }
    std::string_view ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // The file's bytes, which every text of the reader views; shared so that
    // the catalogue can keep them after the reader is gone.
    std::shared_ptr<const platform::TFileBytes> Bytes() const { return Buffer; }
    // For a UTF-16 file: what had no character and reads as U+FFFD.
    const std::vector<platform::TUtf16Replacement>& Replaced() const { return Replacements; }

  private:
    struct TParsed {
        std::vector<TSections> Sections;
        TNameIndex SectionIndex;               // name -> first section of that name
        std::vector<std::uint32_t> FirstIndex; // per section: the first of its name
        std::int32_t LineCount = 0;
        std::int32_t SectionCount = 0;
    };

    explicit TIni(platform::TCodePageChoice choice);
    bool TryOpen(const std::string& path);
    // Decides the code page from the bytes just read and, for a byte order
    // mark, leaves the text after it (a UTF-16 file's in its UTF-8 form).
    void DecideText();
    const TParsed& Parsed() const;

    std::shared_ptr<platform::TFileBytes> Buffer = std::make_shared<platform::TFileBytes>();
    mutable std::unique_ptr<TParsed> Parse;
    platform::TCodePageChoice Choice = platform::AutoCodePage;
    const platform::TCodePage* Page = nullptr;
    bool Open = false;
    std::error_code Error;
    std::vector<platform::TUtf16Replacement> Replacements;
    std::string StreamName;
};

// Values read from a section: the operations the catalogue needs, on a
// section already found.
std::string_view ReadString(const TSections* section, std::string_view key, std::string_view fallback);
std::int32_t ReadInteger(const TSections* section, std::string_view key, std::int32_t fallback);
bool ReadBool(const TSections* section, std::string_view key, bool fallback);
