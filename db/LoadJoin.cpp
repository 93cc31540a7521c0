// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/LoadJoin.h"

#include "platform/RunOnThreads.h"

#include "db/CompactIndex.h"

#include <algorithm>
#include <new>
#include <numeric>

namespace {

std::int32_t Clamp32(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(value);
}

// Frames of the busy picture: the first section shows CDANI1, and every 32nd
// section after it the next one, round the cycle.
constexpr std::size_t FrameEvery = 32;

constexpr std::size_t MinRecordsPerThread = 4096;
// Fewer records than this are joined on one thread: two threads of a few
// thousand each took longer than one (their starts, their own indexes).
constexpr std::size_t MinRecordsToShare = 16384;

// The thread (of `shares`) that decides the names of this hash: its bits
// mixed by a multiplication (the index places a name by its hash's high
// bits, which would otherwise be those of the share), then scaled to the
// shares by another, not a division: every thread asks this of every record.
std::size_t ShareOf(std::uint32_t hash, std::size_t shares) {
    const std::uint32_t mixed = hash * 0x9E3779B9u;
    return static_cast<std::size_t>(static_cast<std::uint64_t>(mixed) * shares >> 32);
}

constexpr std::uint32_t None = UINT32_MAX;

class TJoin {
  public:
    TJoin(std::string_view text, const platform::TCodePage& page, std::vector<TChunk>& chunks,
          unsigned threads)
        : Text(text), Page(page), Chunks(chunks), Threads(std::max(threads, 1u)) {}

    TJoined Run(TLoadProgress& progress) {
        Number();
        FindFirsts();
        CompleteOpenRecords();
        FindArtists();
        Walk(progress);
        return std::move(Joined);
    }

  private:
    TCD& Disc(std::uint32_t g) { return Joined.DiscBlocks[g >> RecordBlockShift][g & (RecordBlockSize - 1)]; }

    // Catalogue-wide record numbers: each chunk's records from the start of
    // a block. The chunks' blocks become the catalogue's.
    void Number() {
        Base.resize(Chunks.size() + 1, 0);
        std::size_t records = 0;
        for (std::size_t k = 0; k < Chunks.size(); ++k) {
            const std::size_t count = Chunks[k].Records.size();
            records += count;
            Base[k + 1] = Base[k] + (count + RecordBlockSize - 1) / RecordBlockSize * RecordBlockSize;
            Sections += Chunks[k].SectionRecords.size();
        }
        // Record numbers are 32 bits: more records than that cannot be held anyway.
        if (Base.back() > UINT32_MAX) throw std::bad_alloc();
        // Threads cost more than they save on a small file.
        if (records < MinRecordsToShare)
            Threads = 1;
        else if (records < MinRecordsPerThread * Threads)
            Threads = static_cast<unsigned>(records / MinRecordsPerThread);
        First = platform::TLargeArray<std::uint32_t>(Base.back());
        Joined.RecordArtist = platform::TLargeArray<std::uint32_t>(Base.back());
        for (TChunk& chunk : Chunks) {
            for (auto& block : chunk.Records.TakeBlocks()) {
                Joined.DiscTable.push_back(block.get());
                Joined.DiscBlocks.push_back(std::move(block));
            }
            chunk.Records.clear();
            for (auto& block : chunk.Store.TakeBlocks())
                Joined.Stores.push_back(std::move(block));
        }
    }

    // First[g]: the record of the first section named as record g's.
    void FindFirsts() {
        // A chunk's records are already the first of each name in it.
        if (Chunks.size() == 1) {
            std::iota(First.begin(), First.end(), 0u);
            return;
        }
        const std::size_t records = First.size();
        platform::RunOnThreads(Threads, Threads, [this, records](std::size_t share) {
            TCompactIndex names(records / Threads + records / (16 * Threads) + 64);
            const auto nameOf = [this](std::uint32_t g) { return Disc(g).Section(); };
            for (std::size_t k = 0; k < Chunks.size(); ++k) {
                const TChunk& chunk = Chunks[k];
                for (std::size_t r = 0; r < chunk.NameHashes.size(); ++r) {
                    const std::uint32_t hash = chunk.NameHashes[r];
                    if (ShareOf(hash, Threads) != share) continue;
                    const auto g = static_cast<std::uint32_t>(Base[k] + r);
                    First[g] = names.TryEmplace(Disc(g).Section(), hash, g, nameOf).first;
                }
            }
        });
        for (TChunk& chunk : Chunks)
            chunk.NameHashes.clear();
    }

    // A chunk's last record, when it is the first of its name, takes the
    // lines of the following chunks up to their first header.
    void CompleteOpenRecords() {
        TDiscKeys keys(Page, MaxTracksPerDisc);
        TWordStore store;
        for (std::size_t k = 0; k < Chunks.size(); ++k) {
            TChunk& chunk = Chunks[k];
            if (!chunk.LastOpen) continue;
            const auto g = static_cast<std::uint32_t>(Base[k] + chunk.RecordArtists.size() - 1);
            if (First[g] != g) continue;
            keys.Begin();
            keys.Merge(chunk.Open);
            std::size_t end = Text.size();
            for (std::size_t next = k + 1; next < Chunks.size(); ++next) {
                if (Chunks[next].Lead) keys.Merge(*Chunks[next].Lead);
                if (Chunks[next].FirstHeader != SIZE_MAX) {
                    end = Chunks[next].FirstHeader;
                    break;
                }
            }
            TCD& cd = Disc(g);
            const auto header = static_cast<std::size_t>(TDiscBuilder::Header(cd) - Text.data());
            if (keys.NeedsSortedLines()) ReadSortedSection(Text, header, end, keys);
            TDiscBuilder::Finish(cd, keys, store);
            // An artist of its own in the chunk, perhaps of a name the chunk
            // has already: the earlier one is found first.
            const std::string_view artist = keys.String(TDiscKeys::kArtist);
            chunk.RecordArtists.back() = static_cast<std::uint32_t>(chunk.ArtistNames.size());
            chunk.ArtistNames.push_back(artist);
            chunk.ArtistHashes.push_back(TCompactIndex::HashOf(artist));
            chunk.ArtistKeys.push_back(ArtistSortKey(Page, artist));
        }
        for (auto& block : store.TakeBlocks())
            Joined.Stores.push_back(std::move(block));
    }

    // The artist of each record that is the first of its name. Each chunk
    // has named its artists once; of those used by such a record, the first
    // chunk's of each name is the artist (decided on the threads, by the
    // names' hashes, with the sort key that the chunk's reader made while
    // the name was in its cache, rather than by the sort, which would read
    // the names from all over the file on one). The artists are then
    // created in the order of the records that use them.
    void FindArtists() {
        std::vector<std::size_t> localBase(Chunks.size() + 1, 0);
        for (std::size_t k = 0; k < Chunks.size(); ++k)
            localBase[k + 1] = localBase[k] + Chunks[k].ArtistNames.size();
        const std::size_t locals = localBase.back();
        platform::TLargeArray<std::uint32_t> owner(locals);
        platform::TLargeArray<TArtistSortKey> keys(locals);
        platform::RunOnThreads(Threads, Chunks.size(), [&](std::size_t k) {
            const TChunk& chunk = Chunks[k];
            std::fill(owner.begin() + localBase[k], owner.begin() + localBase[k + 1], None);
            for (std::size_t r = 0; r < chunk.RecordArtists.size(); ++r) {
                const auto g = static_cast<std::uint32_t>(Base[k] + r);
                if (First[g] == g) owner[localBase[k] + chunk.RecordArtists[r]] = 0; // used
            }
        });
        const auto nameOf = [&](std::uint32_t x) {
            const std::size_t k = static_cast<std::size_t>(
                std::upper_bound(localBase.begin(), localBase.end(), x) - localBase.begin() - 1);
            return Chunks[k].ArtistNames[x - localBase[k]];
        };
        platform::RunOnThreads(Threads, Threads, [&](std::size_t share) {
            TCompactIndex artists(locals / Threads / 4 + 16);
            for (std::size_t k = 0; k < Chunks.size(); ++k) {
                const TChunk& chunk = Chunks[k];
                for (std::size_t a = 0; a < chunk.ArtistNames.size(); ++a) {
                    const auto x = static_cast<std::uint32_t>(localBase[k] + a);
                    const std::uint32_t hash = chunk.ArtistHashes[a];
                    if (ShareOf(hash, Threads) != share || owner[x] == None)
                        continue; // the share's own entries only
                    const auto [first, isNew] = artists.TryEmplace(chunk.ArtistNames[a], hash, x, nameOf);
                    owner[x] = first;
                    if (isNew) keys[x] = chunk.ArtistKeys[a];
                }
            }
        });
        platform::TLargeArray<std::uint32_t> created(locals);
        std::fill(created.begin(), created.end(), None);
        for (std::size_t k = 0; k < Chunks.size(); ++k) {
            TChunk& chunk = Chunks[k];
            for (std::size_t r = 0; r < chunk.RecordArtists.size(); ++r) {
                const auto g = static_cast<std::uint32_t>(Base[k] + r);
                if (First[g] != g) continue;
                const std::uint32_t o = owner[localBase[k] + chunk.RecordArtists[r]];
                if (created[o] == None) {
                    created[o] = static_cast<std::uint32_t>(Joined.Artists.size());
                    Joined.Artists.push_back(nameOf(o));
                    Joined.ArtistKeys.push_back(keys[o]);
                }
                Joined.RecordArtist[g] = created[o];
            }
        }
        for (TChunk& chunk : Chunks) {
            chunk.RecordArtists.clear();
            std::vector<std::string_view>().swap(chunk.ArtistNames);
            std::vector<std::uint32_t>().swap(chunk.ArtistHashes);
            std::vector<TArtistSortKey>().swap(chunk.ArtistKeys);
        }
    }

    // The sections in file order: their records, and the progress.
    void Walk(TLoadProgress& progress) {
        progress.SetMaximum(Clamp32(Sections));
        progress.SetPosition(0);
        progress.SetText("Loading data");
        Joined.SectionRecord.reserve(Sections);
        std::size_t i = 0;
        for (std::size_t k = 0; k < Chunks.size(); ++k) {
            TChunk& chunk = Chunks[k];
            for (std::size_t s = 0; s < chunk.SectionRecords.size(); ++s) {
                const std::uint32_t local = chunk.SectionRecords[s];
                progress.SetPosition(Clamp32(i + 1));
                if (i % FrameEvery == 0) progress.ShowFrame(static_cast<int>((i / FrameEvery + 1) % 4));
                ++i;
                Joined.SectionRecord.push_back(First[Base[k] + local]);
            }
            chunk.SectionRecords.clear();
        }
    }

    std::string_view Text;
    const platform::TCodePage& Page;
    std::vector<TChunk>& Chunks;
    unsigned Threads;
    std::vector<std::size_t> Base;
    std::size_t Sections = 0;
    platform::TLargeArray<std::uint32_t> First;
    TJoined Joined;
};

} // namespace

TJoined JoinChunks(std::string_view text, const platform::TCodePage& page, std::vector<TChunk>& chunks,
                   unsigned threads, TLoadProgress& progress) {
    return TJoin(text, page, chunks, threads).Run(progress);
}
