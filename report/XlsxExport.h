// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The export as a workbook for spreadsheets (ECMA-376's SpreadsheetML in a
// ZIP package), written front to back to the output, so that a file, a pipe
// and a device take it alike. What it holds:
//  - a sheet "Tracks": the CSV's header row, frozen and with a filter, then
//    a row per record. A sheet holds at most 1,048,576 rows: the records
//    after those go on in "Tracks 2" (and so on), each with its header.
//  - artist, title, name, section and note as text cells, always: "=1+1",
//    "00012345" and "9916E183" stay the texts they are (report/XlsxText.h
//    for control characters); an empty text is an empty cell, as is the
//    track of a disc without slots.
//  - disc and track as numbers, single and live as booleans.
//  - each column as wide as its widest text (within limits).
// The creation time written is the present, or SOURCE_DATE_EPOCH where set;
// nothing else in the file depends on the time, the machine or the number of
// threads, so equal catalogues give equal files.
// How: the records are walked twice, in blocks of a fixed number of records
// (so that the bytes do not depend on the walk): the first walk finds each
// sheet's rows and column widths, which its XML states before the rows; the
// second writes the rows, each block's XML deflated on its own
// (report/DeflateBlocks.h). The catalogue's or an artist's records are
// walked block by block on all cores; a search's, which can only be walked
// from the start, on this thread, their blocks deflated on all cores. Memory
// stays a few blocks a thread however large the catalogue. Text (the
// options' TExportText) is called on several threads at once.
#include "report/ExportOptions.h"

class FOLIODB;
class TOutputFile;

// Failures go to `out` (TOutputFile::Fail).
void WriteXlsxRecords(const FOLIODB& catalogue, const TExportOptions& options, TOutputFile& out);
