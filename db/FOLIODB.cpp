// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/FOLIODB.h"

#include "db/LoadChunks.h"
#include "db/LoadJoin.h"
#include "platform/CharLower.h"
#include "platform/CompareText.h"
#include "platform/FreedMemory.h"

#include <algorithm>
#include <new>
#include <numeric>

namespace {

std::int32_t Clamp32(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(value);
}

// The artist order's sort key: the first sixteen bytes of a name lower-
// cased in the catalogue's code page, the first byte highest. Two names
// whose keys differ are in the order of their keys under the comparison of
// the artist order (lower-cased bytes compared unsigned; no byte lower-cases
// to 0, so a shorter name's padding sorts first). Lower-casing goes
// character by character and keeps lengths, so the characters that cover the
// first sixteen bytes, lowered alone, give the first sixteen bytes of the
// whole name lowered. Sixteen, not eight: many names share a first word
// ("The "), and a tie costs a comparison of the names in the file's bytes.
struct TSortKey {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
    std::uint32_t Created = 0;
};

TSortKey SortKey(const platform::TCodePage& page, std::string_view name, std::uint32_t created) {
    constexpr std::size_t KeyBytes = 16;
    unsigned char lowered[KeyBytes + 4] = {};
    if (const auto* table = page.ByteLowerTable()) {
        for (std::size_t i = 0; i < KeyBytes && i < name.size(); ++i)
            lowered[i] = (*table)[static_cast<unsigned char>(name[i])];
    } else {
        std::size_t cover = 0;
        while (cover < KeyBytes && cover < name.size())
            cover += page.CharLength(name, cover);
        page.LowerCopy(name.data(), cover, reinterpret_cast<char*>(lowered));
    }
    TSortKey key;
    for (std::size_t i = 0; i < KeyBytes / 2; ++i) {
        key.High = key.High << 8 | lowered[i];
        key.Low = key.Low << 8 | lowered[KeyBytes / 2 + i];
    }
    key.Created = created;
    return key;
}

} // namespace

FOLIODB::FOLIODB(TLoadProgress& progress) : FOLIODB(progress, [] { return TIni("cdplayer.ini"); }) {}

FOLIODB::FOLIODB(TLoadProgress& progress, const TIniSource& source, const TLoadSettings& settings) {
    Load(progress, source, settings);
    platform::ReturnFreedMemory(); // the chunks' work is gone
}

void FOLIODB::Load(TLoadProgress& progress, const TIniSource& source, const TLoadSettings& settings) {
    progress.ShowFrame(0);
    progress.SetText("Loading INI file");
    const unsigned threads = LoadThreads(settings.Threads);
    platform::PrepareHeapsForThreads();
    const TIni ini = [&] {
        const platform::TReadThreads reading(threads);
        return source();
    }();
    Page = &ini.CodePage();
    // A file too large for the memory left is that error, not a missing file.
    for (const auto& [place, reason] : ini.Failures)
        if (reason == std::errc::not_enough_memory)
            throw TLoadError("cannot read " + place + ": " + reason.message());
    try {
        Bytes = ini.Bytes();
        if (ini.Opened() && !ini.FileName.empty()) Source = platform::RegularFileIdentity(ini.FileName);
        const std::string_view text = Bytes->View();
        const std::size_t chunkBytes =
            settings.ChunkBytes != 0 ? settings.ChunkBytes : DefaultChunkBytes(text.size(), threads);
        std::vector<TChunk> chunks = CutChunks(text, chunkBytes);
        ReadChunks(text, *Page, chunks, threads);
        TJoined joined = JoinChunks(text, *Page, chunks, threads, progress);
        chunks.clear();

        // The list's order (lower-cased name ascending; among names equal
        // once lower-cased, the most recently created first) is what
        // inserting each new artist by a walk from the back would have
        // given, without the quadratic walk.
        const std::vector<std::string_view>& created = joined.Artists;
        std::vector<TSortKey> order(created.size());
        for (std::size_t a = 0; a < created.size(); ++a)
            order[a] = SortKey(*Page, created[a], static_cast<std::uint32_t>(a));
        std::sort(order.begin(), order.end(), [&](const TSortKey& a, const TSortKey& b) {
            if (a.High != b.High) return a.High < b.High;
            if (a.Low != b.Low) return a.Low < b.Low;
            const int c = platform::CompareIgnoreCase(*Page, created[a.Created], created[b.Created]);
            return c != 0 ? c < 0 : a.Created > b.Created;
        });
        std::vector<std::uint32_t> rank(created.size());
        for (std::uint32_t r = 0; r < order.size(); ++r)
            rank[order[r].Created] = r;

        // Each artist's discs in file order: counted, then placed.
        Discs = std::move(joined.Discs);
        TrackStores = std::move(joined.Stores);
        std::vector<std::size_t> start(created.size() + 1, 0);
        std::size_t tracks = 0;
        std::size_t singles = 0;
        for (const std::uint32_t record : joined.SectionRecord) {
            ++start[rank[joined.RecordArtist[record]] + 1];
            tracks += joined.RecordNamed[record];
            if (Discs[record].Single) ++singles;
        }
        std::partial_sum(start.begin(), start.end(), start.begin());
        DiscOrder.resize(joined.SectionRecord.size());
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (const std::uint32_t record : joined.SectionRecord)
            DiscOrder[next[rank[joined.RecordArtist[record]]]++] = record;

        Artists.resize(created.size());
        for (std::uint32_t r = 0; r < order.size(); ++r) {
            TArtist& artist = Artists[r];
            artist.Name = created[order[r].Created];
            artist.CDs = TDiscList<TCD>(DiscOrder.data() + start[r], start[r + 1] - start[r], Discs.data());
        }
        DiscCount = Clamp32(joined.SectionRecord.size());
        ArtistCount = Clamp32(Artists.size());
        TrackCount = Clamp32(tracks);
        SingleCount = Clamp32(singles);
    } catch (const std::bad_alloc&) {
        throw TLoadError("cannot read " + ini.FileName + ": Cannot allocate memory");
    }
}
