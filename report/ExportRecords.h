// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The export's records as its writers receive them: a disc's texts once,
// then each of its track slots, in catalogue order (see report/Export.h).
#include "report/ExportOptions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
class TByteBlock;
class TOutputFile;

// The slots of the catalogue, or of the artist, in catalogue order.
void WalkCatalogue(const FOLIODB& catalogue, const TExportOptions& options, const TSlotSink& sink);
// The texts as the export gives them: options.Text, or decoded to UTF-8.
TExportText ExportTextOf(const FOLIODB& catalogue, const TExportOptions& options);
// Begin, each record of the export's scope (options.Tracks, else every slot
// of the catalogue or of the artist), End.
void WalkRecords(const FOLIODB& catalogue, const TExportOptions& options, const TExportText& text,
                 TRecordSink& sink);

// A sink that formats the records of a block at the end of a byte block.
class TBlockRecordSink : public TRecordSink {
  public:
    // The next records go to `block`; `first`: they are the export's first.
    virtual void Into(TByteBlock& block, bool first) = 0;
    bool Failed() const override { return false; } // a block is short: the output is looked at between them
};
using TMakeBlockRecordSink = std::function<std::unique_ptr<TBlockRecordSink>()>;

// The records of the export's scope (as WalkRecords walks them), cut into
// blocks of a fixed number of records, formatted on all threads
// (report/BlockRounds.h) by sinks from `make` (Begin and End around each
// block's records) and written to `out` in order: the bytes do not depend
// on the threads. The slots are walked on the calling thread, a round's at
// a time. Returns how many records there were.
std::uint64_t WriteRecordBlocks(const FOLIODB& catalogue, const TExportOptions& options,
                                const TExportText& text, const TMakeBlockRecordSink& make, TOutputFile& out);
