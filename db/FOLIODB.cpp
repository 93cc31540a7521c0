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
    // A file too large for the memory left, or whose read failed, is that
    // error, not a missing file.
    for (const auto& [place, reason] : ini.Failures)
        if (reason == std::errc::not_enough_memory || platform::IsReadFailure(reason))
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
        struct TPlace {
            TArtistSortKey Key;
            std::uint32_t Created = 0;
        };
        std::vector<TPlace> order(created.size());
        for (std::size_t a = 0; a < created.size(); ++a)
            order[a] = {joined.ArtistKeys[a], static_cast<std::uint32_t>(a)};
        std::sort(order.begin(), order.end(), [&](const TPlace& a, const TPlace& b) {
            if (!(a.Key == b.Key)) return a.Key < b.Key;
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
        throw TLoadError("cannot read " + ini.ShownName() + ": Cannot allocate memory");
    }
}
