// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The export's records as its writers receive them: a disc's texts once,
// then each of its track slots, in catalogue order (see report/Export.h).
#include "report/ExportOptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The texts of one disc, already as the export gives them.
struct TDiscTexts {
    std::string_view Artist, Title, Section, Note;
    std::int32_t Disc = 0;
    bool Single = false;
    bool Live = false;
};

class TRecordSink {
  public:
    virtual ~TRecordSink() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual void Disc(const TDiscTexts& disc) = 0;
    // A slot of the disc (from 1), or 0 for the one record of a disc without slots.
    virtual void Track(std::size_t track, std::string_view name) = 0;
    // Once the output failed (a full disk) there is no point in walking on.
    virtual bool Failed() const = 0;
};

class FOLIODB;

// The slots of the catalogue, or of the artist, in catalogue order.
void WalkCatalogue(const FOLIODB& catalogue, const TExportOptions& options, const TSlotSink& sink);
// The texts as the export gives them: options.Text, or decoded to UTF-8.
TExportText ExportTextOf(const FOLIODB& catalogue, const TExportOptions& options);
// Begin, each record of the export's scope (options.Tracks, else every slot
// of the catalogue or of the artist), End.
void WalkRecords(const FOLIODB& catalogue, const TExportOptions& options, const TExportText& text,
                 TRecordSink& sink);
