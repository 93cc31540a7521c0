// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The load's step 4 (db/FOLIODB.h): the chunks joined as one reader going through
// the file would have seen them. Every section takes the record of the first
// section of its name, a section open at a chunk's end takes the lines that
// continue it in the chunks after, artists are created in the order of
// their first disc in the file, and the progress moves section by section.
// The lookups by name are shared out among the threads by the names' hashes:
// each name is decided by one thread going through the file in order, so the
// first of a name stays the first.
#include "db/ArtistSortKey.h"
#include "db/LoadChunks.h"
#include "db/LoadProgress.h"
#include "platform/LargeMemory.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Records are numbered catalogue-wide by blocks: the records of a chunk fill
// whole blocks of RecordBlockSize, the last one perhaps in part, so that
// the blocks are the catalogue's without a copy. Per record the entry of
// RecordArtist is set only for the records that sections take (the first
// of each name).
struct TJoined {
    std::vector<std::unique_ptr<TCD[]>> DiscBlocks;       // every record, by number
    std::vector<const TCD*> DiscTable;                    // DiscBlocks' records, for TDiscList
    std::vector<std::unique_ptr<std::uint64_t[]>> Stores; // the records' blocks of track names
    std::vector<std::string_view> Artists;                // in the order created
    std::vector<TArtistSortKey> ArtistKeys;               // of Artists
    platform::TLargeArray<std::uint32_t> RecordArtist;    // per record: its artist's place in Artists
    std::vector<std::uint32_t> SectionRecord;             // per section, in file order: its record

    const TCD& Disc(std::uint32_t record) const {
        return DiscTable[record >> RecordBlockShift][record & (RecordBlockSize - 1)];
    }
};

TJoined JoinChunks(std::string_view text, const platform::TCodePage& page, std::vector<TChunk>& chunks,
                   unsigned threads, TLoadProgress& progress);
