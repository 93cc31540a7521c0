// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/FOLIODB.h"

#include "platform/CompareText.h"

#include <algorithm>

const TArtist* FOLIODB::FindArtist(std::string_view name) const {
    // Artists are in the order of that comparison, so the names equal to
    // this one but for letter case stand together, and one of them is it.
    auto at = std::lower_bound(Artists.begin(), Artists.end(), name,
                               [this](const TArtist& artist, std::string_view n) {
                                   return platform::LessIgnoreCase(*Page, artist.Name, n);
                               });
    for (; at != Artists.end() && platform::CompareIgnoreCase(*Page, at->Name, name) == 0; ++at)
        if (at->Name == name) return &*at;
    return nullptr;
}

int FOLIODB::ArtistDiscCount(std::string_view artist) const {
    const TArtist* found = FindArtist(artist);
    return found == nullptr ? 0 : static_cast<int>(found->CDs.size());
}

int FOLIODB::ArtistSingleCount(std::string_view artist) const {
    const TArtist* found = FindArtist(artist);
    if (found == nullptr) return 0;
    int count = 0;
    for (const TCD& cd : found->CDs)
        if (cd.Single) ++count;
    return count;
}

int FOLIODB::ArtistTrackCount(std::string_view artist) const {
    const TArtist* found = FindArtist(artist);
    return found == nullptr ? 0 : NamedTrackCount(*found);
}

const TCD* FOLIODB::NthDisc(std::string_view artist, std::string_view title, int n) const {
    const TArtist* found = FindArtist(artist);
    if (found == nullptr || n < 1) return nullptr;
    for (const TCD& cd : found->CDs) {
        if (cd.Title() != title) continue;
        if (n == 1) return &cd;
        --n;
    }
    return nullptr;
}

std::string_view FOLIODB::DiscNote(std::string_view artist, std::string_view title, int n) const {
    const TCD* cd = NthDisc(artist, title, n);
    return cd == nullptr ? std::string_view{} : cd->Note();
}

bool FOLIODB::DiscIsSingle(std::string_view artist, std::string_view title, int n) const {
    const TCD* cd = NthDisc(artist, title, n);
    return cd != nullptr && cd->Single;
}

bool FOLIODB::DiscIsLive(std::string_view artist, std::string_view title, int n) const {
    const TCD* cd = NthDisc(artist, title, n);
    return cd != nullptr && cd->Live;
}

std::int32_t FOLIODB::DiscNumber(std::string_view artist, std::string_view title, int n) const {
    const TCD* cd = NthDisc(artist, title, n);
    return cd == nullptr ? 0 : cd->Disc;
}

std::string_view FOLIODB::TrackDiscTitle(std::string_view artist, std::string_view track, int n) const {
    const TArtist* found = FindArtist(artist);
    if (found == nullptr || n < 1) return {};
    for (const TCD& cd : found->CDs)
        for (std::string_view entry : cd.Tracks) {
            if (entry != track) continue;
            if (n == 1) return cd.Title();
            --n;
        }
    return {};
}
