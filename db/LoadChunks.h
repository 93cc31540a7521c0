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
#include "db/CatalogueRecords.h"
#include "db/DiscKeys.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The track names of the records of one chunk (or of one joined section).
struct TTrackStore {
    std::vector<std::uint64_t> Named; // packed by TTrackList::Pack, a sparse list's slots after its names
};

struct TChunk {
    std::size_t Begin = 0; // offsets into the file's bytes
    std::size_t End = 0;

    // The first section of each name within the chunk, in file order, with
    // the hashes of their section and artist names and their number of
    // track names that are not empty.
    std::vector<TCD> Records;
    std::vector<std::size_t> NameHashes;
    std::vector<std::string_view> ArtistNames;
    std::vector<std::size_t> ArtistHashes;
    std::vector<std::uint32_t> NamedTracks;
    // Per section of the chunk, its record: an index into Records, made a
    // catalogue-wide one by the join.
    std::vector<std::uint32_t> SectionRecords;
    // Lines before the chunk's first header: the continuation of the
    // section open at the end of the chunk before.
    std::optional<TDiscKeys::TPart> Lead;
    std::size_t FirstHeader = SIZE_MAX;
    // The last record, when it may go on in the next chunk: not complete.
    bool LastOpen = false;
    TDiscKeys::TPart Open;
    std::size_t OpenHeader = 0;

    std::shared_ptr<TTrackStore> Store = std::make_shared<TTrackStore>();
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

// The disc of a section whose keys have all been read: its values, and its
// track names appended to `store`. The record views the store only once
// FixTracks has run, when the store no longer grows.
struct TTrackRef {
    std::uint32_t NamedStart = 0;
    std::uint16_t Count = 0;
    std::uint16_t NamedCount = 0;
    bool Dense = true;
};
TTrackRef CompleteDisc(const TDiscKeys& keys, const char* base, TCD& cd, TTrackStore& store,
                       std::uint32_t& named);
void FixTracks(TCD& cd, const TTrackRef& ref, const char* base, const TTrackStore& store);

// Reads the keys of the section whose header stands at `header` and which
// ends at `end` through its sorted, collapsed lines: the exact way, for a
// section whose lines in other letter case make the single pass unsure.
// The lines are sorted in the code page of `keys`.
void ReadSortedSection(std::string_view text, std::size_t header, std::size_t end, TDiscKeys& keys);
