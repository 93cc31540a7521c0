// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/FOLIODB.h"

#include "db/DiscKeys.h"
#include "platform/CompareText.h"
#include "platform/FreedMemory.h"

#include <algorithm>
#include <numeric>

namespace {

std::int32_t Clamp32(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(value);
}

// Frames of the busy picture: the first section shows CDANI1, and every 32nd
// section after it the next one, round the cycle.
constexpr std::size_t FrameEvery = 32;

} // namespace

FOLIODB::FOLIODB(TLoadProgress& progress) : FOLIODB(progress, [] { return TIni("cdplayer.ini"); }) {}

FOLIODB::FOLIODB(TLoadProgress& progress, const TIniSource& source) {
    Load(progress, source);
    platform::ReturnFreedMemory(); // the reader is gone
}

void FOLIODB::Load(TLoadProgress& progress, const TIniSource& source) {
    progress.ShowFrame(0);
    progress.SetText("Loading INI file");
    const TIni ini = source();
    Bytes = ini.Bytes();
    if (ini.Opened() && !ini.FileName.empty()) Source = platform::RegularFileIdentity(ini.FileName);

    const std::size_t sectionCount = ini.Sections.size();
    DiscCount = Clamp32(sectionCount);
    progress.SetMaximum(DiscCount);
    progress.SetPosition(0);
    progress.SetText("Loading data");

    // Artists are first collected in the order they are created. The list's
    // final order (lower-cased name ascending; among names equal once
    // lower-cased, the most recently created first) is what inserting each
    // new artist by a walk from the back would have given, without the
    // quadratic walk.
    std::vector<TArtist> created;
    std::size_t tracks = 0;
    std::size_t singles = 0;
    TDiscKeys keys(MaxTracksPerDisc);
    for (std::size_t i = 0; i < sectionCount; ++i) {
        progress.SetPosition(Clamp32(i + 1));
        if (i % FrameEvery == 0) progress.ShowFrame(static_cast<int>((i / FrameEvery + 1) % 4));

        // Values come from the first section of this one's name, as a lookup
        // by name finds it.
        keys.Read(ini.FirstOfName(i));
        const std::string_view artistName = keys.String(TDiscKeys::kArtist);
        const auto [slot, isNew] =
            ArtistIndex.TryEmplace(artistName, static_cast<std::uint32_t>(created.size()));
        if (isNew) created.emplace_back().Name = artistName;
        TArtist& artist = created[slot];

        TCD& cd = artist.CDs.emplace_back();
        cd.Title = keys.String(TDiscKeys::kTitle);
        cd.Live = keys.Bool(TDiscKeys::kLive);
        cd.Single = keys.Bool(TDiscKeys::kSingle);
        cd.Disc = keys.Integer(TDiscKeys::kDisc, 0);
        cd.Note = keys.String(TDiscKeys::kNote);
        if (cd.Single) ++singles;
        cd.Section = ini.Sections[i].Name;

        const std::int32_t count = std::min(keys.Integer(TDiscKeys::kNumTracks, 0), MaxTracksPerDisc);
        if (count > 0) cd.Tracks.reserve(static_cast<std::size_t>(count));
        for (std::int32_t n = 0; n < count; ++n) {
            const std::string_view track = keys.Track(n);
            cd.Tracks.push_back(track);
            if (!track.empty()) ++tracks;
        }
    }

    std::vector<std::size_t> order(created.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = platform::CompareIgnoreCase(created[a].Name, created[b].Name);
        return c != 0 ? c < 0 : a > b;
    });
    Artists.reserve(created.size());
    for (std::size_t index : order) {
        ArtistIndex.Assign(created[index].Name, static_cast<std::uint32_t>(Artists.size()));
        Artists.push_back(std::move(created[index]));
    }
    ArtistCount = Clamp32(Artists.size());
    TrackCount = Clamp32(tracks);
    SingleCount = Clamp32(singles);
}
