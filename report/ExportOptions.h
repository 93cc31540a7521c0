// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What an export is asked for (report/Export.h), shared by its writers.
#include "report/SlotWalk.h"

#include <functional>
#include <string>
#include <string_view>

enum class TExportFormat { Csv, Tsv, Json, Jsonl, DiscsJson, DiscsJsonl, Xlsx };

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
    // needs UTF-8: anything else there is replaced by U+FFFD. The exports
    // call it on several threads at once: it must keep no state of its own.
    TExportText Text;
    // What Text gives is in the catalogue's code page (bytes as stored), not
    // UTF-8: escapes then go by that page's characters, so that the second
    // byte of a double-byte character (0x5C in "\x83\x5C") is never one.
    bool TextInCodePage = false;
    bool ByteOrderMark = false; // CSV and TSV only
};
