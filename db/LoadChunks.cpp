// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/LoadChunks.h"

#include "db/CompactIndex.h"
#include "db/IniScan.h"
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
// What a chunk may hold is counted before its index is made: headers stand
// at the start of a line, so the lines that begin with "[" are about as many
// as its sections (pieces of over-long lines that begin with one are not
// counted; the index grows for them).
// A chunk starts at the start of a line.
std::size_t CountHeaderLines(std::string_view text) {
    std::size_t count = !text.empty() && text[0] == '[' ? 1 : 0;
    const char* const data = text.data();
    std::size_t at = 1;
    while (at < text.size()) {
        const void* found = std::memchr(data + at, '[', text.size() - at);
        if (found == nullptr) break;
        const auto q = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        if (data[q - 1] == '\n') ++count;
        at = q + 1;
    }
    return count;
}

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
        : Text(text), Chunk(chunk), Keys(keys),
          Names(CountHeaderLines(text.substr(chunk.Begin, chunk.End - chunk.Begin))), Artists(16),
          NoArtistHash(TCompactIndex::HashOf({})) {}

    void Run() {
        State = Chunk.Begin > 0 ? kLead : kNone;
        Keys.Begin();
        ini_scan::Scan(
            Text.substr(Chunk.Begin, Chunk.End - Chunk.Begin), Chunk.Begin > 0,
            [this](std::string_view name, std::size_t offset) { Header(name, Chunk.Begin + offset); },
            [this](std::string_view line, std::size_t equals) {
                if (State == kNone) return;
                if (!Keys.Add(line, equals) && State == kSection) LookAtArtist();
            });
        ResolveArtist();
        if (State == kLead) {
            Chunk.Lead = Keys.Part();
        } else if (State == kSection && Decide()) {
            // Its values and its artist come with the join.
            Chunk.LastOpen = true;
            Chunk.Open = Keys.Part();
            Chunk.RecordArtists.push_back(0);
        }
    }

  private:
    // kSection: a section whose name is looked up at its end, when its slot
    // in the index, asked for at its header, has come into the cache. Its
    // lines are read meanwhile, and count for nothing when the name came
    // before (the values are those of the first section of a name).
    enum TState { kNone, kLead, kSection };

    void Header(std::string_view name, std::size_t at) {
        if (State == kLead) Chunk.Lead = Keys.Part();
        if (State == kSection && Decide()) Complete(at);
        if (Chunk.FirstHeader == SIZE_MAX) Chunk.FirstHeader = at;
        Name = name;
        NameHash = TCompactIndex::HashOf(name);
        Names.Prefetch(NameHash);
        Artist = {};
        ArtistHash = NoArtistHash;
        LinesSinceHeader = 0;
        State = kSection;
        CurrentHeader = at;
        Keys.Begin();
    }

    // A record's artist is looked up a section later than its own end, so
    // that what the lookup reads has come into the cache, asked for step by
    // step, each long before it is needed: the slot when the artist's line
    // is read, at the section's end the name that the slot holds, a few
    // lines into the next section that name's text. Only the lines other
    // than tracks' are looked at: those alone change the artist.
    void LookAtArtist() {
        const std::string_view artist = Keys.String(TDiscKeys::kArtist);
        if (artist.data() != Artist.data() || artist.size() != Artist.size()) {
            Artist = artist;
            ArtistHash = TCompactIndex::HashOf(artist);
            Artists.Prefetch(ArtistHash);
        }
        if (++LinesSinceHeader == LinesPerStep && PendingKnown) PrefetchLine(Copies[PendingNumber].data());
    }
    static constexpr int LinesPerStep = 3;

    // Whether the current section is the first of its name in the chunk,
    // which then has its record.
    bool Decide() {
        const auto [record, isNew] =
            Names.TryEmplace(Name, NameHash, static_cast<std::uint32_t>(Chunk.Records.size()),
                             [this](std::uint32_t r) { return Chunk.Records[r].Section(); });
        Chunk.SectionRecords.push_back(record);
        if (!isNew) return false;
        TDiscBuilder::Start(Chunk.Records.push_back({}), Text.data() + CurrentHeader, Name);
        Chunk.NameHashes.push_back(NameHash);
        return true;
    }

    void Complete(std::size_t end) {
        if (Keys.NeedsSortedLines()) ReadSortedSection(Text, CurrentHeader, end, Keys);
        TDiscBuilder::Finish(Chunk.Records.back(), Keys, Chunk.Store);
        const std::string_view artist = Keys.String(TDiscKeys::kArtist);
        const bool seen = artist.data() == Artist.data() && artist.size() == Artist.size();
        ResolveArtist();
        Pending = true;
        PendingArtist = artist;
        PendingHash = seen ? ArtistHash : TCompactIndex::HashOf(artist);
        const auto number = Artists.PeekFirst(PendingHash);
        PendingKnown = number.has_value();
        if (PendingKnown) {
            PendingNumber = *number;
            PrefetchLine(&Copies[PendingNumber]);
        }
    }

    // The artist of the record completed last, when it is still to be found.
    void ResolveArtist() {
        if (!Pending) return;
        Pending = false;
        const auto [number, isNew] = Artists.TryEmplace(PendingArtist, PendingHash,
                                                        static_cast<std::uint32_t>(Chunk.ArtistNames.size()),
                                                        [this](std::uint32_t a) { return Copies[a]; });
        if (isNew) {
            Chunk.ArtistNames.push_back(PendingArtist);
            Copies.push_back(CopyName(PendingArtist));
            Chunk.ArtistHashes.push_back(PendingHash);
            Chunk.ArtistKeys.push_back(ArtistSortKey(Keys.CodePage(), PendingArtist));
        }
        Chunk.RecordArtists.push_back(number);
    }

    std::string_view Text;
    TChunk& Chunk;
    TDiscKeys& Keys;
    TCompactIndex Names;
    TCompactIndex Artists;
    // The chunk's artists' names copied side by side, for their lookups: in
    // the file they stand one in every few hundred kilobytes, each a miss
    // of the cache and of the address translation.
    std::string_view CopyName(std::string_view name) {
        if (name.empty()) return {};
        if (CopyBlocks.empty() || CopyRoom < name.size()) {
            CopyBlocks.emplace_back(new char[CopyBlockBytes]); // written before read
            CopyRoom = CopyBlockBytes;
        }
        char* const at = CopyBlocks.back().get() + (CopyBlockBytes - CopyRoom);
        std::memcpy(at, name.data(), name.size());
        CopyRoom -= name.size();
        return {at, name.size()};
    }
    static constexpr std::size_t CopyBlockBytes = 64 * 1024; // a value holds at most 255
    std::vector<std::unique_ptr<char[]>> CopyBlocks;
    std::size_t CopyRoom = 0;
    std::vector<std::string_view> Copies; // by artist number
    TState State = kNone;
    std::size_t CurrentHeader = 0;
    std::string_view Name;
    std::uint32_t NameHash = 0;
    std::string_view Artist; // the artist value last seen in the section, and its hash
    std::uint32_t ArtistHash = 0;
    std::uint32_t NoArtistHash;
    int LinesSinceHeader = 0; // but tracks' lines
    // The artist of the record completed last, to be found at the next one's
    // end: its name, its hash, and the number its first slot holds if known.
    bool Pending = false;
    std::string_view PendingArtist;
    std::uint32_t PendingHash = 0;
    bool PendingKnown = false;
    std::uint32_t PendingNumber = 0;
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

void TDiscBuilder::Start(TCD& cd, const char* header, std::string_view name) {
    cd = TCD();
    cd.Tracks.Base = header;
    cd.SectionLength = static_cast<std::uint8_t>(name.size()); // a header's piece holds at most 255
}

void TDiscBuilder::Finish(TCD& cd, const TDiscKeys& keys, TWordStore& store) {
    const char* const base = cd.Tracks.Base;
    cd.Live = keys.Bool(TDiscKeys::kLive);
    cd.Single = keys.Bool(TDiscKeys::kSingle);
    cd.Disc = keys.Integer(TDiscKeys::kDisc, 0);
    // The texts: near ones in the record, far ones to the block.
    std::uint64_t distant[2];
    std::size_t farCount = 0;
    const auto place = [&](std::string_view text, std::uint32_t& at, std::uint8_t& length) {
        at = 0;
        length = static_cast<std::uint8_t>(text.size()); // a value's piece holds at most 255
        if (text.empty()) return;
        const auto offset = static_cast<std::size_t>(text.data() - base);
        if (offset < TCD::Far) {
            at = static_cast<std::uint32_t>(offset);
        } else {
            at = TCD::Far;
            distant[farCount++] = TTrackList::Pack(base, text);
        }
    };
    place(keys.String(TDiscKeys::kTitle), cd.TitleAt, cd.TitleLength);
    place(keys.String(TDiscKeys::kNote), cd.NoteAt, cd.NoteLength);

    const std::int32_t count =
        std::max(std::min(keys.Integer(TDiscKeys::kNumTracks, 0), MaxTracksPerDisc), 0);
    const std::vector<std::uint16_t>& set = keys.TrackNumbers();
    const auto present = static_cast<std::size_t>(
        std::count_if(set.begin(), set.end(), [count](std::uint16_t n) { return n < count; }));
    if (count == 0 && farCount == 0) return;
    // Every slot has its key, as on a normal disc: a plain array.
    const bool dense = present == static_cast<std::size_t>(count);
    std::uint64_t* const block = store.Append(1 + (dense ? present : 2 * present) + farCount);
    std::uint64_t* named = block + 1;
    std::uint16_t nonEmpty = 0;
    // Every number added has its value: all below the count when dense,
    // else those of the set.
    const auto add = [&](std::int32_t n) {
        const std::string_view name = keys.PresentTrack(static_cast<std::size_t>(n));
        *named++ = TTrackList::Pack(base, name);
        if (!name.empty()) ++nonEmpty;
    };
    if (dense) {
        for (std::int32_t n = 0; n < count; ++n)
            add(n);
    } else {
        std::vector<std::uint16_t> slots(set);
        std::sort(slots.begin(), slots.end());
        for (const std::uint16_t n : slots)
            if (n < count) add(n);
        for (const std::uint16_t n : slots)
            if (n < count) *named++ = n;
    }
    for (std::size_t f = 0; f < farCount; ++f)
        *named++ = distant[f];
    block[0] = TTrackList::Counts(static_cast<std::uint16_t>(count), static_cast<std::uint16_t>(present),
                                  nonEmpty, dense);
    cd.Tracks.Block = block;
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
