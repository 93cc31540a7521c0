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

// A disc: 32 bytes, since a file of sections without lines has a record for
// every ten bytes or so. Its texts are places in the file's bytes counted
// from the section's header (Tracks holds that), 32 bits each; a value more
// than 4 GB past its header, which only a section that large can have, is
// kept in full in the disc's block after its track names.
struct TCD {
    TTrackList Tracks; // entry n = key n; empty names stay
    std::int32_t Disc = 0;
    std::string_view Title() const { return Text(TitleAt, TitleLength, 0); }
    std::string_view Note() const { return Text(NoteAt, NoteLength, 1); }
    std::string_view Section() const {
        return Tracks.Base != nullptr ? std::string_view(Tracks.Base + 1, SectionLength) : std::string_view();
    }

  private:
    friend struct TDiscBuilder;
    // In the block, the far values in this order: the title's, the note's.
    static constexpr std::uint32_t Far = UINT32_MAX;

    std::string_view Text(std::uint32_t at, std::uint8_t length, int farIndex) const {
        if (length == 0) return {};
        if (at != Far) return {Tracks.Base + at, length};
        const std::uint64_t* kept = Tracks.After();
        if (farIndex == 1 && TitleAt == Far) ++kept;
        return Tracks.Unpack(*kept);
    }

    std::uint32_t TitleAt = 0;
    std::uint32_t NoteAt = 0;
    std::uint8_t TitleLength = 0;
    std::uint8_t NoteLength = 0;
    std::uint8_t SectionLength = 0;

  public:
    bool Single : 1 = false;
    bool Live : 1 = false;
};
static_assert(sizeof(TCD) <= 32);

struct TArtist {
    TDiscList<TCD> CDs; // in file order
    std::string_view Name;
};

// The tracks that have a name: those the views list and the counts count.
inline int NamedTrackCount(const TCD& disc) {
    return static_cast<int>(disc.Tracks.NonEmpty()); // counted by the load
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
