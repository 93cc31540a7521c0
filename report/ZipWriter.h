// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A ZIP archive (PKWARE's APPNOTE 6.3) written front to back, never seeking,
// so that a pipe takes it as well as a file. Its rules:
//  - every entry is deflated; names are ASCII; every time is 1980-01-01
//    00:00, so that equal contents give equal archives;
//  - an entry whose bytes are at hand (Add) carries its CRC and sizes in its
//    local header; one written as it is made (Begin, Write, End) has bit 3
//    set and them in a data descriptor (with its signature) after its bytes;
//  - the 64-bit form (zip64) for an entry that begins 4 GiB or more into the
//    archive or that the caller says may reach 4 GiB: version 4.5, in the
//    local header sizes of 0xFFFFFFFF and a zip64 field, in the data
//    descriptor 8-byte sizes; the central directory, which readers such as
//    LibreOffice take for the truth, carries a zip64 field only for the
//    values that do not fit its own (as Python's zipfile and minizip write);
//  - the end record's zip64 form too when the central directory begins 4 GiB
//    or more into the archive, is 4 GiB or more, or has 65,535 entries or
//    more.
// The bytes go to a TOutputFile; its failure is the archive's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TOutputFile;

// What an entry's data is: its CRC-32 and its sizes, before and after deflate.
struct TDeflatedSizes {
    std::uint32_t Crc = 0;
    std::uint64_t Size = 0;
    std::uint64_t CompressedSize = 0;
};

class TZipWriter {
  public:
    explicit TZipWriter(TOutputFile& out) : Out(out) {}

    // An entry of deflated bytes at hand.
    void Add(std::string_view name, std::string_view deflated, const TDeflatedSizes& sizes);

    // An entry written as it is made: Begin, its deflated bytes through
    // Write, End with what they were. `mayReach4GiB`: the zip64 form.
    void Begin(std::string_view name, bool mayReach4GiB);
    void Write(std::string_view deflated);
    // False (and the output failed) when the entry outgrew its form.
    bool End(const TDeflatedSizes& sizes);

    // The central directory and the end record.
    void Finish();

  private:
    struct TEntry {
        std::string Name;
        TDeflatedSizes Sizes;
        std::uint64_t Offset = 0;
        bool Zip64 = false;
        bool Streamed = false;
    };
    void LocalHeader(const TEntry& entry);
    void Put(std::string_view bytes);

    TOutputFile& Out;
    std::uint64_t Offset = 0; // bytes written so far
    std::vector<TEntry> Entries;
};
