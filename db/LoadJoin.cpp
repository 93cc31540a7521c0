// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/LoadJoin.h"

#include "platform/RunOnThreads.h"

#include "db/TNameIndex.h"

#include <algorithm>
#include <numeric>

namespace {

std::int32_t Clamp32(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(value);
}

// Frames of the busy picture: the first section shows CDANI1, and every 32nd
// section after it the next one, round the cycle.
constexpr std::size_t FrameEvery = 32;

constexpr std::size_t MinRecordsPerThread = 4096;

// The thread (of `shares`) that decides the names of this hash: 32 of its
// bits (those the index's own slot and tag use less, so that each share
// spreads well) scaled to the shares by a multiplication, not a division:
// every thread asks this of every record.
std::size_t ShareOf(std::size_t hash, std::size_t shares) {
    const std::uint64_t bits = static_cast<std::uint64_t>(hash) >> 20 & 0xFFFFFFFFu;
    return static_cast<std::size_t>(bits * shares >> 32);
}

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
    // Catalogue-wide record numbers: the chunks' records one after another.
    // The arrays are written in full by the threads, not zero-filled first.
    void Number() {
        Base.resize(Chunks.size() + 1, 0);
        for (std::size_t k = 0; k < Chunks.size(); ++k) {
            Base[k + 1] = Base[k] + Chunks[k].Records.size();
            Sections += Chunks[k].SectionRecords.size();
        }
        const std::size_t records = Base.back();
        // Threads cost more than they save on a small file.
        if (records < MinRecordsPerThread * Threads)
            Threads = static_cast<unsigned>(std::max<std::size_t>(1, records / MinRecordsPerThread));
        First = platform::TLargeArray<std::uint32_t>(records);
        Joined.Discs = platform::TLargeArray<TCD>(records);
        Joined.RecordNamed = platform::TLargeArray<std::uint32_t>(records);
        Joined.RecordArtist = platform::TLargeArray<std::uint32_t>(records);
        Joined.Stores.reserve(Chunks.size() * 2);
        platform::RunOnThreads(Threads, Chunks.size(), [this](std::size_t k) {
            TChunk& chunk = Chunks[k];
            std::copy(chunk.Records.begin(), chunk.Records.end(), Joined.Discs.begin() + Base[k]);
            std::copy(chunk.NamedTracks.begin(), chunk.NamedTracks.end(),
                      Joined.RecordNamed.begin() + Base[k]);
            std::vector<TCD>().swap(chunk.Records);
            std::vector<std::uint32_t>().swap(chunk.NamedTracks);
        });
        for (TChunk& chunk : Chunks)
            Joined.Stores.push_back(chunk.Store);
    }

    // First[g]: the record of the first section named as record g's.
    void FindFirsts() {
        // A chunk's records are already the first of each name in it.
        if (Chunks.size() == 1) {
            std::iota(First.begin(), First.end(), 0u);
            return;
        }
        platform::RunOnThreads(Threads, Threads, [this](std::size_t share) {
            TNameIndex names;
            names.Reserve(First.size() / Threads + First.size() / (16 * Threads) + 64);
            for (std::size_t k = 0; k < Chunks.size(); ++k) {
                const TChunk& chunk = Chunks[k];
                for (std::size_t r = 0; r < chunk.NameHashes.size(); ++r) {
                    const std::size_t hash = chunk.NameHashes[r];
                    if (ShareOf(hash, Threads) != share) continue;
                    const auto g = static_cast<std::uint32_t>(Base[k] + r);
                    First[g] = names.TryEmplace(Joined.Discs[g].Section, hash, g).first;
                }
            }
        });
    }

    // A chunk's last record, when it is the first of its name, takes the
    // lines of the following chunks up to their first header.
    void CompleteOpenRecords() {
        TDiscKeys keys(Page, MaxTracksPerDisc);
        for (std::size_t k = 0; k < Chunks.size(); ++k) {
            TChunk& chunk = Chunks[k];
            if (!chunk.LastOpen) continue;
            const auto g = static_cast<std::uint32_t>(Base[k + 1] - 1);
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
            if (keys.NeedsSortedLines()) ReadSortedSection(Text, chunk.OpenHeader, end, keys);
            auto store = std::make_shared<TTrackStore>();
            TCD& cd = Joined.Discs[g];
            const TTrackRef ref = CompleteDisc(keys, Text.data(), cd, *store, Joined.RecordNamed[g]);
            FixTracks(cd, ref, Text.data(), *store);
            Joined.Stores.push_back(std::move(store));
            chunk.ArtistNames.back() = keys.String(TDiscKeys::kArtist);
            chunk.ArtistHashes.back() = TNameIndex::HashOf(chunk.ArtistNames.back());
        }
    }

    // The artist of each record that is the first of its name: found by the
    // first such record that names it, which is where it is created. A new
    // artist's sort key is made here, on the threads, rather than by the
    // sort, which would read the names from all over the file on one.
    void FindArtists() {
        platform::TLargeArray<std::uint32_t> firstOfArtist(First.size());
        platform::TLargeArray<TArtistSortKey> keys(First.size());
        platform::RunOnThreads(Threads, Threads, [&](std::size_t share) {
            TNameIndex artists;
            artists.Reserve(First.size() / Threads / 4 + 16);
            for (std::size_t k = 0; k < Chunks.size(); ++k) {
                const TChunk& chunk = Chunks[k];
                for (std::size_t r = 0; r < chunk.ArtistHashes.size(); ++r) {
                    const auto g = static_cast<std::uint32_t>(Base[k] + r);
                    const std::size_t hash = chunk.ArtistHashes[r];
                    if (First[g] != g || ShareOf(hash, Threads) != share) continue;
                    const auto [first, isNew] = artists.TryEmplace(chunk.ArtistNames[r], hash, g);
                    firstOfArtist[g] = first;
                    if (isNew) keys[g] = ArtistSortKey(Page, chunk.ArtistNames[r]);
                }
            }
        });
        for (std::size_t k = 0; k < Chunks.size(); ++k) {
            TChunk& chunk = Chunks[k];
            for (std::size_t r = 0; r < chunk.ArtistNames.size(); ++r) {
                const auto g = static_cast<std::uint32_t>(Base[k] + r);
                if (First[g] != g) continue;
                if (firstOfArtist[g] == g) {
                    Joined.RecordArtist[g] = static_cast<std::uint32_t>(Joined.Artists.size());
                    Joined.Artists.push_back(chunk.ArtistNames[r]);
                    Joined.ArtistKeys.push_back(keys[g]);
                } else {
                    Joined.RecordArtist[g] = Joined.RecordArtist[firstOfArtist[g]];
                }
            }
            std::vector<std::string_view>().swap(chunk.ArtistNames);
            std::vector<std::size_t>().swap(chunk.ArtistHashes);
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
            for (const std::uint32_t local : chunk.SectionRecords) {
                progress.SetPosition(Clamp32(i + 1));
                if (i % FrameEvery == 0) progress.ShowFrame(static_cast<int>((i / FrameEvery + 1) % 4));
                ++i;
                Joined.SectionRecord.push_back(First[Base[k] + local]);
            }
            std::vector<std::uint32_t>().swap(chunk.SectionRecords);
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
