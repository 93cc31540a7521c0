// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The export as a workbook for spreadsheets, written with libxlsxwriter in
// its constant-memory mode: each row goes to a work file as it is made, so
// memory stays the same however large the catalogue. What it holds:
//  - a sheet "Tracks": the CSV's header row, frozen and with a filter, then
//    a row per record. A sheet holds at most 1,048,576 rows: the records
//    after those go on in "Tracks 2" (and so on), each with its header.
//  - artist, title, name, section and note as text cells, always: "=1+1",
//    "00012345" and "9916E183" stay the texts they are (report/XlsxText.h
//    for control characters); an empty text is an empty cell, as is the
//    track of a disc without slots.
//  - disc and track as numbers, single and live as booleans.
//  - each column as wide as its widest text (within limits).
// The creation time written is the present, or SOURCE_DATE_EPOCH where set.
// The library writes a file by its name: the new file beside the target
// (TOutputFile::HandOver), or, for a stream or a device, a work file in the
// system's temporary folder, whose bytes then go to the output.
#include "report/ExportOptions.h"

class FOLIODB;
class TOutputFile;

// Failures go to `out` (TOutputFile::Fail).
void WriteXlsxRecords(const FOLIODB& catalogue, const TExportOptions& options, TOutputFile& out);
