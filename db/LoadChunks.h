// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The load's steps 2 and 3 (db/FOLIODB.h): the file cut into chunks, each read on its own
// by one thread into disc records. A chunk ends after a line break, by
// preference before a header; every line break ends a piece of text-mode
// reading, so each chunk is read exactly as that part of the whole file
// would be. What cannot be decided inside a chunk is left to the join in
// file order (db/LoadJoin.h): whether a name came earlier in another chunk,
// the section still open at a chunk's end, and the lines at the start of a
// chunk that continue it.
#include "db/ArtistSortKey.h"
#include "db/BlockArray.h"
#include "db/CatalogueRecords.h"
#include "db/DiscKeys.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct TChunk {
    std::size_t Begin = 0; // offsets into the file's bytes
    std::size_t End = 0;

    // The first section of each name within the chunk, in file order, with
    // the hash of its name (TCompactIndex::HashOf) and its artist: a number
    // into the chunk's artists, each named once (but the open record's,
    // which the join adds), in the order first named.
    TBlockArray<TCD, RecordBlockShift> Records;
    TBlockArray<std::uint32_t> NameHashes;
    TBlockArray<std::uint32_t> RecordArtists;
    std::vector<std::string_view> ArtistNames;
    std::vector<std::uint32_t> ArtistHashes;
    // Of ArtistNames: made while the name is in the reading thread's cache,
    // not by the join, which would wait for each name's text to come in.
    std::vector<TArtistSortKey> ArtistKeys;
    // Per section of the chunk, its record: an index into Records.
    TBlockArray<std::uint32_t> SectionRecords;
    // Lines before the chunk's first header: the continuation of the
    // section open at the end of the chunk before.
    std::optional<TDiscKeys::TPart> Lead;
    std::size_t FirstHeader = SIZE_MAX;
    // The last record, when it may go on in the next chunk: not complete.
    bool LastOpen = false;
    TDiscKeys::TPart Open;

    // The track names (and far values) of the chunk's records.
    TWordStore Store;
};

// The thread count that settings of 0 mean: TUNEFOLIO_THREADS, else all cores.
unsigned LoadThreads(unsigned setting);

// The chunk size for a file of `size` bytes read on `threads` threads.
std::size_t DefaultChunkBytes(std::size_t size, unsigned threads);
std::vector<TChunk> CutChunks(std::string_view text, std::size_t chunkBytes);

// Reads every chunk, on up to `threads` threads. An exception in any (out of
// memory) is passed on once all have stopped.
void ReadChunks(std::string_view text, const platform::TCodePage& page, std::vector<TChunk>& chunks,
                unsigned threads);

// Writes a disc record: Start when its header is read, Finish with the
// values of its section's keys, its block (track names, far values)
// appended to `store`.
struct TDiscBuilder {
    static void Start(TCD& cd, const char* header, std::string_view name);
    static void Finish(TCD& cd, const TDiscKeys& keys, TWordStore& store);
    // Where the record's section header stands.
    static const char* Header(const TCD& cd) { return cd.Tracks.Base; }
};

// Reads the keys of the section whose header stands at `header` and which
// ends at `end` through its sorted, collapsed lines: the exact way, for a
// section whose lines in other letter case make the single pass unsure.
// The lines are sorted in the code page of `keys`.
void ReadSortedSection(std::string_view text, std::size_t header, std::size_t end, TDiscKeys& keys);
