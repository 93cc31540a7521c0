// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/FOLIODB.h"

#include "db/LoadChunks.h"
#include "platform/CompareText.h"
#include "platform/FreedMemory.h"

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

constexpr std::uint32_t NoRecord = UINT32_MAX;

// Joins the chunks in file order: the first section of each name gives the
// record of every section of that name, artists are created in the order
// their first disc stands in the file, and the progress moves section by
// section as a reader going through the file would move it.
class TJoin {
  public:
    TJoin(std::string_view text, std::vector<TChunk>& chunks, std::vector<TCD>& discs,
          std::vector<std::shared_ptr<const void>>& stores)
        : Text(text), Chunks(chunks), Discs(discs), Stores(stores), Pending(MaxTracksPerDisc) {}

    std::vector<std::string_view> Created;   // artist names, in the order created
    std::vector<std::uint32_t> RecordArtist; // per record: its artist, by creation
    std::vector<std::uint32_t> RecordNamed;  // per record: its track names that are not empty
    TNameIndex Artists;
    std::size_t Sections = 0;

    void Run(TLoadProgress& progress) {
        std::size_t records = 0;
        for (const TChunk& chunk : Chunks) {
            Sections += chunk.SectionRecords.size();
            records += chunk.Records.size();
        }
        Names.Reserve(records);
        Discs.reserve(records);
        RecordArtist.reserve(records);
        RecordNamed.reserve(records);

        progress.SetMaximum(Clamp32(Sections));
        progress.SetPosition(0);
        progress.SetText("Loading data");

        std::size_t i = 0;
        for (TChunk& chunk : Chunks) {
            if (PendingRecord != NoRecord && chunk.Lead) Pending.Merge(*chunk.Lead);
            if (chunk.FirstHeader != SIZE_MAX) CompletePending(chunk.FirstHeader);
            Stores.push_back(chunk.Store);
            std::vector<std::uint32_t> global(chunk.Records.size(), NoRecord);
            for (std::uint32_t& record : chunk.SectionRecords) {
                progress.SetPosition(Clamp32(i + 1));
                if (i % FrameEvery == 0) progress.ShowFrame(static_cast<int>((i / FrameEvery + 1) % 4));
                ++i;
                if (global[record] == NoRecord) global[record] = Register(chunk, record);
                record = global[record];
            }
            // What the catalogue keeps of a chunk is its track names.
            std::vector<TCD>().swap(chunk.Records);
        }
        CompletePending(Text.size());
    }

  private:
    std::uint32_t Register(const TChunk& chunk, std::uint32_t local) {
        const TCD& cd = chunk.Records[local];
        const auto id = static_cast<std::uint32_t>(Discs.size());
        const auto [first, isNew] = Names.TryEmplace(cd.Section, chunk.NameHashes[local], id);
        if (!isNew) return first;
        Discs.push_back(cd);
        RecordArtist.push_back(0);
        RecordNamed.push_back(0);
        if (chunk.LastOpen && local + 1 == chunk.Records.size()) {
            // Its keys may go on in the next chunks: completed at the next header.
            PendingRecord = id;
            PendingHeader = chunk.OpenHeader;
            Pending.Begin();
            Pending.Merge(chunk.Open);
        } else {
            AssignArtist(id, chunk.ArtistNames[local], chunk.ArtistHashes[local]);
            RecordNamed[id] = chunk.NamedTracks[local];
        }
        return id;
    }

    void AssignArtist(std::uint32_t id, std::string_view name, std::size_t hash) {
        const auto [artist, isNew] =
            Artists.TryEmplace(name, hash, static_cast<std::uint32_t>(Created.size()));
        if (isNew) Created.push_back(name);
        RecordArtist[id] = artist;
    }

    void CompletePending(std::size_t end) {
        if (PendingRecord == NoRecord) return;
        if (Pending.NeedsSortedLines()) ReadSortedSection(Text, PendingHeader, end, Pending);
        auto store = std::make_shared<TTrackStore>();
        TCD& cd = Discs[PendingRecord];
        const TTrackRef ref = CompleteDisc(Pending, Text.data(), cd, *store, RecordNamed[PendingRecord]);
        FixTracks(cd, ref, Text.data(), *store);
        Stores.push_back(std::move(store));
        const std::string_view artist = Pending.String(TDiscKeys::kArtist);
        AssignArtist(PendingRecord, artist, TNameIndex::HashOf(artist));
        PendingRecord = NoRecord;
    }

    std::string_view Text;
    std::vector<TChunk>& Chunks;
    std::vector<TCD>& Discs;
    std::vector<std::shared_ptr<const void>>& Stores;
    TNameIndex Names;
    TDiscKeys Pending;
    std::uint32_t PendingRecord = NoRecord;
    std::size_t PendingHeader = 0;
};

} // namespace

FOLIODB::FOLIODB(TLoadProgress& progress) : FOLIODB(progress, [] { return TIni("cdplayer.ini"); }) {}

FOLIODB::FOLIODB(TLoadProgress& progress, const TIniSource& source, const TLoadSettings& settings) {
    Load(progress, source, settings);
    platform::ReturnFreedMemory(); // the chunks' work is gone
}

void FOLIODB::Load(TLoadProgress& progress, const TIniSource& source, const TLoadSettings& settings) {
    progress.ShowFrame(0);
    progress.SetText("Loading INI file");
    const TIni ini = source();
    try {
        Bytes = ini.Bytes();
        const std::string_view text = Bytes->View();
        const unsigned threads = LoadThreads(settings.Threads);
        const std::size_t chunkBytes =
            settings.ChunkBytes != 0 ? settings.ChunkBytes : DefaultChunkBytes(text.size(), threads);
        std::vector<TChunk> chunks = CutChunks(text, chunkBytes);
        ReadChunks(text, chunks, threads);

        TJoin join(text, chunks, Discs, TrackStores);
        join.Run(progress);

        // The list's order (lower-cased name ascending; among names equal
        // once lower-cased, the most recently created first) is what
        // inserting each new artist by a walk from the back would have
        // given, without the quadratic walk.
        const std::vector<std::string_view>& created = join.Created;
        std::vector<std::uint32_t> order(created.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const int c = platform::CompareIgnoreCase(created[a], created[b]);
            return c != 0 ? c < 0 : a > b;
        });
        std::vector<std::uint32_t> rank(created.size());
        for (std::uint32_t r = 0; r < order.size(); ++r)
            rank[order[r]] = r;

        // Each artist's discs in file order: counted, then placed.
        std::vector<std::size_t> start(created.size() + 1, 0);
        std::size_t tracks = 0;
        std::size_t singles = 0;
        for (const TChunk& chunk : chunks)
            for (const std::uint32_t record : chunk.SectionRecords) {
                ++start[rank[join.RecordArtist[record]] + 1];
                tracks += join.RecordNamed[record];
                if (Discs[record].Single) ++singles;
            }
        std::partial_sum(start.begin(), start.end(), start.begin());
        DiscOrder.resize(join.Sections);
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (TChunk& chunk : chunks) {
            for (const std::uint32_t record : chunk.SectionRecords)
                DiscOrder[next[rank[join.RecordArtist[record]]]++] = record;
            std::vector<std::uint32_t>().swap(chunk.SectionRecords);
        }

        Artists.resize(created.size());
        for (std::uint32_t r = 0; r < order.size(); ++r) {
            TArtist& artist = Artists[r];
            artist.Name = created[order[r]];
            artist.CDs = TDiscList<TCD>(DiscOrder.data() + start[r], start[r + 1] - start[r], Discs.data());
        }
        ArtistIndex = std::move(join.Artists);
        for (std::uint32_t r = 0; r < order.size(); ++r)
            ArtistIndex.Assign(Artists[r].Name, r);
        DiscCount = Clamp32(join.Sections);
        ArtistCount = Clamp32(Artists.size());
        TrackCount = Clamp32(tracks);
        SingleCount = Clamp32(singles);
    } catch (const std::bad_alloc&) {
        throw TLoadError("cannot read " + ini.FileName + ": Cannot allocate memory");
    }
}
