// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/ZipWriter.h"

#include "report/TOutputFile.h"

#include <system_error>

namespace {

constexpr std::uint32_t Max32 = 0xFFFFFFFF;
constexpr std::uint16_t Max16 = 0xFFFF;
constexpr std::uint16_t Deflated = 8;
constexpr std::uint16_t StreamedFlag = 1 << 3;
constexpr std::uint16_t Version20 = 20; // deflate
constexpr std::uint16_t Version45 = 45; // zip64
constexpr std::uint16_t DosTime = 0;
constexpr std::uint16_t DosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01
constexpr std::uint16_t Zip64Tag = 0x0001;

void Le16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Le32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void Le64(std::string& out, std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t Field32(std::uint64_t value) {
    return value >= Max32 ? Max32 : static_cast<std::uint32_t>(value);
}

} // namespace

void TZipWriter::Put(std::string_view bytes) {
    Out.Write(bytes);
    Offset += bytes.size();
}

void TZipWriter::LocalHeader(const TEntry& entry) {
    std::string header;
    Le32(header, 0x04034B50);
    Le16(header, entry.Zip64 ? Version45 : Version20);
    Le16(header, entry.Streamed ? StreamedFlag : 0);
    Le16(header, Deflated);
    Le16(header, DosTime);
    Le16(header, DosDate);
    // A streamed entry's CRC and sizes follow its data.
    const TDeflatedSizes sizes = entry.Streamed ? TDeflatedSizes{} : entry.Sizes;
    Le32(header, sizes.Crc);
    Le32(header, entry.Zip64 ? Max32 : static_cast<std::uint32_t>(sizes.CompressedSize));
    Le32(header, entry.Zip64 ? Max32 : static_cast<std::uint32_t>(sizes.Size));
    Le16(header, static_cast<std::uint16_t>(entry.Name.size()));
    Le16(header, entry.Zip64 ? 20 : 0);
    header += entry.Name;
    if (entry.Zip64) {
        Le16(header, Zip64Tag);
        Le16(header, 16);
        Le64(header, sizes.Size);
        Le64(header, sizes.CompressedSize);
    }
    Put(header);
}

void TZipWriter::Add(std::string_view name, std::string_view deflated, const TDeflatedSizes& sizes) {
    TEntry entry;
    entry.Name = name;
    entry.Sizes = sizes;
    entry.Offset = Offset;
    entry.Zip64 = Offset >= Max32 || sizes.Size >= Max32 || sizes.CompressedSize >= Max32;
    LocalHeader(entry);
    Put(deflated);
    Entries.push_back(std::move(entry));
}

void TZipWriter::Begin(std::string_view name, bool mayReach4GiB) {
    TEntry entry;
    entry.Name = name;
    entry.Offset = Offset;
    entry.Zip64 = mayReach4GiB || Offset >= Max32;
    entry.Streamed = true;
    LocalHeader(entry);
    Entries.push_back(std::move(entry));
}

void TZipWriter::Write(std::string_view deflated) {
    Put(deflated);
}

bool TZipWriter::End(const TDeflatedSizes& sizes) {
    TEntry& entry = Entries.back();
    entry.Sizes = sizes;
    if (!entry.Zip64 && (sizes.Size >= Max32 || sizes.CompressedSize >= Max32)) {
        Out.Fail(std::make_error_code(std::errc::file_too_large));
        return false;
    }
    std::string descriptor;
    Le32(descriptor, 0x08074B50);
    Le32(descriptor, sizes.Crc);
    if (entry.Zip64) {
        Le64(descriptor, sizes.CompressedSize);
        Le64(descriptor, sizes.Size);
    } else {
        Le32(descriptor, static_cast<std::uint32_t>(sizes.CompressedSize));
        Le32(descriptor, static_cast<std::uint32_t>(sizes.Size));
    }
    Put(descriptor);
    return true;
}

void TZipWriter::Finish() {
    const std::uint64_t start = Offset;
    for (const TEntry& entry : Entries) {
        // The central directory's zip64 field holds only what its own fields cannot.
        const bool bigSizes = entry.Sizes.Size >= Max32 || entry.Sizes.CompressedSize >= Max32;
        const bool farOffset = entry.Offset >= Max32;
        std::string extra;
        if (bigSizes || farOffset) {
            Le16(extra, Zip64Tag);
            Le16(extra, static_cast<std::uint16_t>((bigSizes ? 16 : 0) + (farOffset ? 8 : 0)));
            if (bigSizes) {
                Le64(extra, entry.Sizes.Size);
                Le64(extra, entry.Sizes.CompressedSize);
            }
            if (farOffset) Le64(extra, entry.Offset);
        }
        std::string header;
        Le32(header, 0x02014B50);
        Le16(header, entry.Zip64 ? Version45 : Version20); // made by, on MS-DOS
        Le16(header, entry.Zip64 ? Version45 : Version20);
        Le16(header, entry.Streamed ? StreamedFlag : 0);
        Le16(header, Deflated);
        Le16(header, DosTime);
        Le16(header, DosDate);
        Le32(header, entry.Sizes.Crc);
        Le32(header, bigSizes ? Max32 : static_cast<std::uint32_t>(entry.Sizes.CompressedSize));
        Le32(header, bigSizes ? Max32 : static_cast<std::uint32_t>(entry.Sizes.Size));
        Le16(header, static_cast<std::uint16_t>(entry.Name.size()));
        Le16(header, static_cast<std::uint16_t>(extra.size()));
        Le16(header, 0); // comment
        Le16(header, 0); // disk
        Le16(header, 0); // internal attributes
        Le32(header, 0); // external attributes
        Le32(header, Field32(entry.Offset));
        header += entry.Name;
        header += extra;
        Put(header);
    }
    const std::uint64_t size = Offset - start;
    const std::uint64_t count = Entries.size();
    std::string end;
    if (count >= Max16 || start >= Max32 || size >= Max32) {
        const std::uint64_t record = Offset;
        Le32(end, 0x06064B50);
        Le64(end, 44); // the record's size after this field
        Le16(end, Version45);
        Le16(end, Version45);
        Le32(end, 0); // this disk
        Le32(end, 0); // the directory's disk
        Le64(end, count);
        Le64(end, count);
        Le64(end, size);
        Le64(end, start);
        Le32(end, 0x07064B50); // the locator
        Le32(end, 0);
        Le64(end, record);
        Le32(end, 1); // disks
    }
    Le32(end, 0x06054B50);
    Le16(end, 0);
    Le16(end, 0);
    Le16(end, count >= Max16 ? Max16 : static_cast<std::uint16_t>(count));
    Le16(end, count >= Max16 ? Max16 : static_cast<std::uint16_t>(count));
    Le32(end, Field32(size));
    Le32(end, Field32(start));
    Le16(end, 0); // comment
    Put(end);
}
