// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/LoadChunks.h"

#include "db/IniScan.h"
#include "db/TNameIndex.h"
#include "platform/RunOnThreads.h"
#include "platform/ThreadCount.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

namespace {

// Below this a chunk's own costs (its indexes, a thread's start) are more
// than what sharing the work saves.
constexpr std::size_t MinChunkBytes = 256 * 1024;
// Chunks per thread: enough that one slow chunk does not leave the others idle.
constexpr std::size_t ChunksPerThread = 4;
// A disc's section takes 400 to 600 bytes in a real database. The name index
// and the record arrays are sized for one section per this many bytes of the
// chunk, so that the index of a whole file read on one thread is not rehashed
// entry by entry on each doubling, nor the records copied; a file of smaller
// sections grows them once or twice at the end. Not the least a section can
// take (a few bytes): a file of empty headers would reserve many times its size.
constexpr std::size_t ExpectedSectionBytes = 512;
// And a track name's line ("TrackN=...") some 30 bytes: its place reserved
// for one per this many bytes, but never touched unless written.
constexpr std::size_t ExpectedTrackBytes = 24;

std::size_t FindCut(std::string_view text, std::size_t from, std::size_t limit) {
    // The first line break at or after `from` followed by a header, looked
    // for up to `limit`; else simply the first line break.
    const char* const data = text.data();
    std::size_t at = from == 0 ? 0 : from - 1;
    std::size_t firstBreak = SIZE_MAX;
    while (at < text.size()) {
        const void* found = std::memchr(data + at, '\n', text.size() - at);
        if (found == nullptr) break;
        const auto q = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        if (firstBreak == SIZE_MAX) firstBreak = q;
        if (q + 1 < text.size() && data[q + 1] == '[') return q + 1;
        if (q >= limit) break;
        at = q + 1;
    }
    return firstBreak == SIZE_MAX ? text.size() : firstBreak + 1;
}

class TChunkReader {
  public:
    TChunkReader(std::string_view text, TChunk& chunk, TDiscKeys& keys)
        : Text(text), Chunk(chunk), Keys(keys) {}

    void Run() {
        const std::size_t expected = (Chunk.End - Chunk.Begin) / ExpectedSectionBytes + 16;
        Names.Reserve(expected);
        Chunk.Records.reserve(expected);
        Chunk.NameHashes.reserve(expected);
        Chunk.ArtistNames.reserve(expected);
        Chunk.ArtistHashes.reserve(expected);
        Chunk.NamedTracks.reserve(expected);
        Chunk.SectionRecords.reserve(expected);
        Chunk.Store->Named.reserve((Chunk.End - Chunk.Begin) / ExpectedTrackBytes);
        State = Chunk.Begin > 0 ? kLead : kNone;
        Keys.Begin();
        ini_scan::Scan(
            Text.substr(Chunk.Begin, Chunk.End - Chunk.Begin), Chunk.Begin > 0,
            [this](std::string_view name, std::size_t offset) { Header(name, Chunk.Begin + offset); },
            [this](std::string_view line) {
                if (State == kLead || State == kNew) Keys.Add(line);
            });
        if (State == kLead) {
            Chunk.Lead = Keys.Part();
        } else if (State == kNew) {
            Chunk.LastOpen = true;
            Chunk.Open = Keys.Part();
            Chunk.OpenHeader = CurrentHeader;
            // Its values come with the join; the places are kept for them.
            Chunk.NamedTracks.push_back(0);
            Chunk.ArtistNames.emplace_back();
            Chunk.ArtistHashes.push_back(0);
        }
        // The catalogue keeps the names for good: without the slack of their growth.
        TTrackStore& store = *Chunk.Store;
        store.Named.shrink_to_fit();
        for (std::size_t r = 0; r < Refs.size(); ++r)
            FixTracks(Chunk.Records[r], Refs[r], Text.data(), store);
    }

  private:
    enum TState { kNone, kLead, kNew, kRepeat };

    void Header(std::string_view name, std::size_t at) {
        if (State == kLead) Chunk.Lead = Keys.Part();
        if (State == kNew) Complete(at);
        if (Chunk.FirstHeader == SIZE_MAX) Chunk.FirstHeader = at;
        const std::size_t hash = TNameIndex::HashOf(name);
        const auto [record, isNew] =
            Names.TryEmplace(name, hash, static_cast<std::uint32_t>(Chunk.Records.size()));
        Chunk.SectionRecords.push_back(record);
        if (!isNew) {
            State = kRepeat; // its values are those of the first section of its name
            return;
        }
        Chunk.Records.emplace_back().Section = name;
        Chunk.NameHashes.push_back(hash);
        State = kNew;
        CurrentHeader = at;
        Keys.Begin();
    }

    void Complete(std::size_t end) {
        if (Keys.NeedsSortedLines()) ReadSortedSection(Text, CurrentHeader, end, Keys);
        TCD& cd = Chunk.Records.back();
        std::uint32_t named = 0;
        Refs.push_back(CompleteDisc(Keys, Text.data(), cd, *Chunk.Store, named));
        Chunk.NamedTracks.push_back(named);
        const std::string_view artist = Keys.String(TDiscKeys::kArtist);
        Chunk.ArtistNames.push_back(artist);
        Chunk.ArtistHashes.push_back(TNameIndex::HashOf(artist));
    }

    std::string_view Text;
    TChunk& Chunk;
    TDiscKeys& Keys;
    TNameIndex Names;
    std::vector<TTrackRef> Refs;
    TState State = kNone;
    std::size_t CurrentHeader = 0;
};

} // namespace

unsigned LoadThreads(unsigned setting) {
    return std::min(setting != 0 ? setting : platform::DefaultThreads(), platform::MaxThreads);
}

std::vector<TChunk> CutChunks(std::string_view text, std::size_t chunkBytes) {
    std::vector<TChunk> chunks;
    std::size_t begin = 0;
    do {
        const std::size_t end = text.size() - begin <= chunkBytes
                                    ? text.size()
                                    : FindCut(text, begin + chunkBytes, begin + 2 * chunkBytes);
        TChunk& chunk = chunks.emplace_back();
        chunk.Begin = begin;
        chunk.End = end;
        begin = end;
    } while (begin < text.size());
    return chunks;
}

void ReadChunks(std::string_view text, const platform::TCodePage& page, std::vector<TChunk>& chunks,
                unsigned threads) {
    // The chunks share key tables, one in use per thread at a time: a table
    // is a thousand entries, and chunks can be small. Not thread_local ones:
    // the C library aborts the process when it has no memory to register
    // such an object's destructor, where the load must end in its error.
    std::mutex poolLock;
    std::vector<std::unique_ptr<TDiscKeys>> pool;
    pool.reserve(std::min<std::size_t>(threads, chunks.size()));
    platform::RunOnThreads(threads, chunks.size(), [&](std::size_t i) {
        std::unique_ptr<TDiscKeys> keys;
        {
            const std::lock_guard lock(poolLock);
            if (!pool.empty()) {
                keys = std::move(pool.back());
                pool.pop_back();
            }
        }
        if (!keys) keys = std::make_unique<TDiscKeys>(page, MaxTracksPerDisc);
        TChunkReader(text, chunks[i], *keys).Run();
        const std::lock_guard lock(poolLock);
        pool.push_back(std::move(keys)); // within the capacity reserved: never throws
    });
}

std::size_t DefaultChunkBytes(std::size_t size, unsigned threads) {
    if (threads <= 1) return SIZE_MAX;
    return std::max(MinChunkBytes, size / (threads * ChunksPerThread) + 1);
}

TTrackRef CompleteDisc(const TDiscKeys& keys, const char* base, TCD& cd, TTrackStore& store,
                       std::uint32_t& named) {
    cd.Title = keys.String(TDiscKeys::kTitle);
    cd.Live = keys.Bool(TDiscKeys::kLive);
    cd.Single = keys.Bool(TDiscKeys::kSingle);
    cd.Disc = keys.Integer(TDiscKeys::kDisc, 0);
    cd.Note = keys.String(TDiscKeys::kNote);
    TTrackRef ref;
    const std::int32_t count = std::min(keys.Integer(TDiscKeys::kNumTracks, 0), MaxTracksPerDisc);
    named = 0;
    if (count <= 0) return ref;
    ref.Count = static_cast<std::uint16_t>(count);
    ref.NamedStart = static_cast<std::uint32_t>(store.Named.size());
    const std::vector<std::uint16_t>& set = keys.TrackNumbers();
    const auto present = static_cast<std::size_t>(
        std::count_if(set.begin(), set.end(), [count](std::uint16_t n) { return n < count; }));
    if (present == static_cast<std::size_t>(count)) {
        // Every slot has its key, as on a normal disc: a plain array.
        for (std::int32_t n = 0; n < count; ++n) {
            const std::string_view name = keys.Track(n);
            store.Named.push_back(TTrackList::Pack(base, name));
            if (!name.empty()) ++named;
        }
        ref.NamedCount = ref.Count;
        return ref;
    }
    ref.Dense = false;
    std::vector<std::uint16_t> slots(set);
    std::sort(slots.begin(), slots.end());
    for (const std::uint16_t n : slots) {
        if (n >= count) continue;
        const std::string_view name = keys.Track(n);
        store.Named.push_back(TTrackList::Pack(base, name));
        if (!name.empty()) ++named;
        ++ref.NamedCount;
    }
    for (const std::uint16_t n : slots)
        if (n < count) store.Named.push_back(n);
    return ref;
}

void FixTracks(TCD& cd, const TTrackRef& ref, const char* base, const TTrackStore& store) {
    if (ref.Count == 0) return;
    cd.Tracks = TTrackList(base, store.Named.data() + ref.NamedStart, ref.Dense, ref.Count, ref.NamedCount);
}

void ReadSortedSection(std::string_view text, std::size_t header, std::size_t end, TDiscKeys& keys) {
    TSections section({});
    // The range starts with the section's own header; no other stands before `end`.
    // Two lines collapse only when their keys are equal but for letter case,
    // so leaving out the lines of other keys changes no value read here,
    // and a section of millions of other lines is not held and sorted.
    ini_scan::Scan(
        text.substr(header, end - header), false, [](std::string_view, std::size_t) {},
        [&](std::string_view line) {
            if (keys.IsLetterKeyLine(line)) section.Lines.push_back(line);
        });
    section.Finish(keys.CodePage());
    keys.Read(section);
}
