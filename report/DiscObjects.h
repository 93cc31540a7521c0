// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The lossless per-disc form of the exports (discs-json, discs-jsonl): one
// JSON object per section of the file, in file order, a repeated section an
// object of its own. The file is walked again with the reader's rules
// (db/IniScan.h: the same pieces, headers and 255-character cut; TSections:
// the same sorted, collapsed lines), so that each value is the one the
// catalogue shows for that section. Fields, in this order:
//   section    the section's name (the disc's ID)
//   repeated   true when an earlier section has this name: the catalogue
//              then shows that one's values for this disc
//   artist, title, numtracks
//              the values the reader gives the keys, null for a missing key
//              (numtracks as its stored text)
//   tracks     slots 1..numtracks as the catalogue has them (at most 999):
//              {"number": n, "name": the value of key n - 1, "" when none}
//   keys       every other key, with the value the reader gives it, in the
//              order of those lines in the file (order, numplay, EntryType,
//              disc, single, live, note, track keys beyond numtracks, ...)
//   hidden     the section's lines that no lookup returns, whole, in file
//              order: the same key a second time (the reader takes the line
//              that sorts first, ignoring letter case), a line dropped as
//              equal to an earlier one but for letter case, a line without "="
// So every line the reader keeps in a section is in its object: as a value
// or whole. Comments and lines before the first header, which the reader
// drops, are not.
#include "platform/CodePage.h"
#include "report/TOutputFile.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

using TDiscText = std::function<void(std::string_view stored, std::string& out)>;

// Writes the sections of `text` (the database's bytes, in `page`); only
// those whose name is in `only` when that is given. `array`: one JSON
// array, else one object a line. The objects are made on several threads:
// `convert` is called on them at once.
void WriteDiscObjects(std::string_view text, const platform::TCodePage& page, const TDiscText& convert,
                      const std::unordered_set<std::string_view>* only, bool array, TOutputFile& out);
