// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/FOLIODB.h"

#include <charconv>

std::string TrackNodeText(std::size_t index, std::string_view name) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, index + 1);
    std::string text(digits, written.ptr);
    text += ". ";
    text += name;
    return text;
}

void FOLIODB::FillTree(TTreeTarget& tree) const {
    tree.BeginUpdate();
    for (const TArtist& artist : Artists) {
        tree.AddArtistNode(artist);
        for (const TCD& cd : artist.CDs) {
            tree.AddDiscNode(cd);
            for (std::size_t i = 0; i < cd.Tracks.size(); ++i)
                if (!cd.Tracks[i].empty()) tree.AddTrackNode(cd, i);
        }
    }
    tree.EndUpdate();
}

int FOLIODB::FillArtistList(TStringsTarget& list) const {
    for (const TArtist& artist : Artists)
        list.Add(artist.Name);
    return ArtistCount;
}

void FOLIODB::FillTrackList(TStringsTarget& list, std::string_view artist) const {
    const TArtist* found = FindArtist(artist);
    if (found == nullptr) return;
    for (const TCD& cd : found->CDs)
        for (std::string_view track : cd.Tracks)
            if (!track.empty()) list.Add(track);
}
