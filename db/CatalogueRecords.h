// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The catalogue's records (an artist, a disc) and the settings of its load,
// apart from the catalogue itself so that the load's steps can use them.
#include "db/TDiscList.h"
#include "db/TTrackList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TCD {
    TTrackList Tracks; // entry n = key n; empty names stay
    std::string_view Title;
    std::int32_t Disc = 0;
    bool Single = false;
    bool Live = false;
    std::string_view Note;
    std::string_view Section;
};

struct TArtist {
    TDiscList<TCD> CDs; // in file order
    std::string_view Name;
};

// The tracks that have a name: those the views list and the counts count.
inline int NamedTrackCount(const TCD& disc) {
    int count = 0;
    for (std::string_view track : disc.Tracks)
        if (!track.empty()) ++count;
    return count;
}
inline int NamedTrackCount(const TArtist& artist) {
    int count = 0;
    for (const TCD& cd : artist.CDs)
        count += NamedTrackCount(cd);
    return count;
}

// How the loader divides its work: the file is cut into chunks, each read on
// one of the threads, and the results joined in file order, so that any
// choice gives the same catalogue.
struct TLoadSettings {
    // 0: the environment's TUNEFOLIO_THREADS when set to a number from 1,
    // else every core. 1 reads the whole file on the calling thread.
    unsigned Threads = 0;
    // 0: a size that keeps every thread busy; tests cut small files finely.
    std::size_t ChunkBytes = 0;
};

// A damaged "numtracks" must not make the loader allocate billions of
// entries; no audio CD holds more than 99 tracks.
inline constexpr std::int32_t MaxTracksPerDisc = 999;
