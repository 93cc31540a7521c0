// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The catalogue as data for other programs. One record per track slot of
// every disc, in catalogue order (artists in list order, their discs, slots
// 1..numtracks, empty names included); a disc without slots gives one record
// whose track and name are empty (null in JSON). Fields, in this order:
//   artist, title, disc, single, live, track (from 1), name, section, note
// Formats:
//  - csv: RFC 4180; a header line, CR LF line ends; a field holding a comma,
//    a double quote, CR or LF stands in double quotes, inner quotes doubled;
//    the flags as 0 and 1.
//  - tsv: a header line, LF line ends; tab, CR, LF and backslash inside a
//    field written as \t \r \n \\ (characters, never a byte inside a
//    double-byte character); the flags as 0 and 1.
//  - json: one array of objects keyed by the field names; the flags as false
//    and true. jsonl: one such object a line.
//  - discs-json, discs-jsonl: not these records but one object per section
//    of the file, lossless (report/DiscObjects.h); an artist or a search
//    chooses the sections of its discs.
// Written while the catalogue is walked, to a file as reports are (see
// report/TOutputFile.h) or to a stream.
#include "db/FOLIODB.h"
#include "report/SlotWalk.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

enum class TExportFormat { Csv, Tsv, Json, Jsonl, DiscsJson, DiscsJsonl };

// The formats by name, for the command line and the dialogs: a new format
// is a row of this table (report/Export.cpp) and its writer.
struct TExportFormatEntry {
    std::string_view Name; // as --format takes it
    TExportFormat Format;
    bool Utf8Only; // JSON: no --raw
    bool PerDisc;  // an object per section instead of a record per track slot
};
std::span<const TExportFormatEntry> ExportFormats();
const TExportFormatEntry& ExportFormatEntry(TExportFormat format);
// The entry of that name; none for any other name.
std::optional<TExportFormat> ExportFormatNamed(std::string_view name);
// "csv, tsv, ... or discs-jsonl", for a message.
std::string ExportFormatNames();

// Appends a stored text as the export gives it.
using TExportText = std::function<void(std::string_view stored, std::string& out)>;

struct TExportOptions {
    TExportFormat Format = TExportFormat::Csv;
    const TArtist* Artist = nullptr; // only this artist of the catalogue; every artist when none
    // When set, the records are the slots this walk hands on (a search's
    // results, in catalogue order) instead of every slot of the catalogue or
    // the artist: a filter of the record stream, whatever the format.
    TSlotWalk Tracks;
    // Empty: decoded from the code page to UTF-8 (report/Utf8Text.h). JSON
    // needs UTF-8: anything else there is replaced by U+FFFD.
    TExportText Text;
    // What Text gives is in the catalogue's code page (bytes as stored), not
    // UTF-8: escapes then go by that page's characters, so that the second
    // byte of a double-byte character (0x5C in "\x83\x5C") is never one.
    bool TextInCodePage = false;
};

bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, const std::string& fileName,
                 std::error_code& error);
// To a stream; false when writing to it failed.
bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, std::ostream& stream);
