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

// Per record the entries of RecordArtist and RecordNamed are set only for
// the records that sections take (the first of each name).
struct TJoined {
    platform::TLargeArray<TCD> Discs;                  // every record, by catalogue-wide number
    std::vector<std::string_view> Artists;             // in the order created
    std::vector<TArtistSortKey> ArtistKeys;            // of Artists
    platform::TLargeArray<std::uint32_t> RecordArtist; // per record: its artist's place in Artists
    std::vector<std::uint32_t> SectionRecord;          // per section, in file order: its record
    platform::TLargeArray<std::uint32_t> RecordNamed;  // per record: its track names that are not empty
    std::vector<std::shared_ptr<const void>> Stores;
};

TJoined JoinChunks(std::string_view text, const platform::TCodePage& page, std::vector<TChunk>& chunks,
                   unsigned threads, TLoadProgress& progress);
