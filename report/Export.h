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
//  - xlsx: a workbook for spreadsheets (report/XlsxExport.h): the header row
//    and the records, texts as text cells, disc and track as numbers, the
//    flags as booleans.
//  - discs-json, discs-jsonl: not these records but one object per section
//    of the file, lossless (report/DiscObjects.h); an artist or a search
//    chooses the sections of its discs.
// CSV and TSV may begin with UTF-8's byte order mark, which spreadsheets
// need to read them as UTF-8.
// Written while the catalogue is walked, to a file as reports are (see
// report/TOutputFile.h) or to a stream. The text formats are made in blocks
// of records (of sections) on all cores and written in order
// (report/BlockRounds.h): the bytes never depend on the number of threads.
#include "db/FOLIODB.h"
#include "report/ExportOptions.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

// The formats by name, for the command line and the dialogs: a new format
// is a row of this table (report/Export.cpp) and its writer.
struct TExportFormatEntry {
    std::string_view Name; // as --format takes it
    TExportFormat Format;
    bool Utf8Only; // JSON: no --raw
    bool PerDisc;  // an object per section instead of a record per track slot
    bool Binary;   // no text: never for a terminal
};
std::span<const TExportFormatEntry> ExportFormats();
const TExportFormatEntry& ExportFormatEntry(TExportFormat format);
// The entry of that name; none for any other name.
std::optional<TExportFormat> ExportFormatNamed(std::string_view name);
// "csv, tsv, ... or discs-jsonl", for a message.
std::string ExportFormatNames();

bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, const std::string& fileName,
                 std::error_code& error);
// To a stream; false when writing to it failed, with the reason in `error`.
bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, std::ostream& stream,
                 std::error_code& error);
bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, std::ostream& stream);
