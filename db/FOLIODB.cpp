// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/FOLIODB.h"

#include "db/LoadChunks.h"
#include "db/LoadJoin.h"
#include "db/LoadPlace.h"
#include "platform/FreedMemory.h"
#include "platform/RunOnThreads.h"

#include <new>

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
    platform::PrepareHeapsForThreads(threads);
    // The steps below share out their work on these, started once.
    const platform::TThreadTeam team(threads);
    // 1. Read.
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
        // The texts' places are packed into 56 bits (db/TTrackList.h); no
        // system holds that much.
        if (static_cast<std::uint64_t>(text.size()) >= std::uint64_t{1} << 48) throw std::bad_alloc();
        const std::size_t chunkBytes =
            settings.ChunkBytes != 0 ? settings.ChunkBytes : DefaultChunkBytes(text.size(), threads);
        // 2. Cut into chunks, 3. parse each, 4. join them in file order.
        std::vector<TChunk> chunks = CutChunks(text, chunkBytes);
        ReadChunks(text, *Page, chunks, threads);
        TJoined joined = JoinChunks(text, *Page, chunks, threads, progress);
        chunks.clear();

        // 5. Order the artists and place their discs.
        DiscBlocks = std::move(joined.DiscBlocks);
        DiscTable = std::move(joined.DiscTable);
        TrackStores = std::move(joined.Stores);
        const TPlacedCounts counts = PlaceArtists(joined, *Page, DiscTable.data(), DiscOrder, Artists);
        DiscCount = Clamp32(joined.SectionRecord.size());
        ArtistCount = Clamp32(Artists.size());
        TrackCount = Clamp32(counts.Tracks);
        SingleCount = Clamp32(counts.Singles);
    } catch (const std::bad_alloc&) {
        throw TLoadError("cannot read " + ini.ShownName() + ": Cannot allocate memory");
    }
}
