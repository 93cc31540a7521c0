// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The discs of a run of artists in catalogue order, each brought into the
// cache some discs before it is read. The artists are in name order and the
// discs' records, track words and texts in file order, so in a large file
// each disc lies far from the one before and each of its three parts would
// otherwise be a wait on memory, the longer the larger the file. Every Group
// discs, the records of the group three groups ahead are read, the track
// words of the one two ahead (their place is in the record) and the text of
// the next (its bounds are in the words). The records and words are read,
// not merely hinted at: they lie in small pages, and a hint whose page is
// not in the translation cache is dropped by the processors measured. A
// group's reads are issued together, so their waits overlap.
#include "db/CatalogueRecords.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

// A place in the catalogue's order of discs: an artist and one of its
// discs, or the end of the artists (disc 0). Places made by Normal only, so
// that two equal places are equal as values.
struct TDiscPlace {
    const TArtist* Artist = nullptr;
    std::size_t Disc = 0;
    bool operator==(const TDiscPlace&) const = default;

    // The place of disc `disc` of `artist`, or of the first disc after it,
    // before `end` (the end of the artists).
    static TDiscPlace Normal(const TArtist* artist, std::size_t disc, const TArtist* end) {
        while (artist != end && disc >= artist->CDs.size()) {
            disc = 0;
            ++artist;
        }
        return {artist, disc};
    }
};

class TDiscWalk {
  public:
    // The discs from `from` up to `to`, both before `end`, the end of the artists.
    TDiscWalk(TDiscPlace from, TDiscPlace to, const TArtist* end)
        : Here{from, to, end}, Texts(Here), Words(Here), Records(Here) {
        for (std::size_t i = 0; i < Group; ++i) {
            Texts.Next();
            Words.Next();
            Words.Next();
            Records.Next();
            Records.Next();
            Records.Next();
        }
    }

    bool AtEnd() const { return Here.AtEnd(); }
    const TArtist& Artist() const { return *Here.At.Artist; }
    const TCD& Disc() const { return Here.Disc(); }
    void Next() {
        Here.Next();
        if (++Step != Group) return;
        Step = 0;
        for (std::size_t i = 0; i < Group; ++i, Records.Next())
            FetchRecord(Records);
        for (std::size_t i = 0; i < Group; ++i, Words.Next())
            FetchWords(Words);
        for (std::size_t i = 0; i < Group; ++i, Texts.Next())
            FetchText(Texts);
    }

  private:
    static constexpr std::size_t Group = 8;
    // Fetching a disc's text stops after this many bytes: a longer disc is
    // rare, and the hardware follows a run of lines once it has begun.
    static constexpr std::size_t TextFetched = 1024;
    static constexpr std::size_t Line = 64;

    struct TPlace {
        TDiscPlace At;
        TDiscPlace To;
        const TArtist* End;

        bool AtEnd() const { return At == To; }
        const TCD& Disc() const { return At.Artist->CDs[At.Disc]; }
        void Next() {
            if (!AtEnd()) At = TDiscPlace::Normal(At.Artist, At.Disc + 1, End);
        }
    };

    static void Fetch(const void* at) { __builtin_prefetch(at); }
    static void Read(const void* at) { (void)*static_cast<const volatile char*>(at); }
    // The record's place is found from the artist's list without reading it.
    static void FetchRecord(const TPlace& place) {
        if (!place.AtEnd()) Read(&place.Disc());
    }
    static void FetchWords(const TPlace& place) {
        if (!place.AtEnd())
            if (const void* words = place.Disc().Tracks.Words()) Read(words);
    }
    // The rest of the track words, whose count the first one holds (fewer
    // where a sparse list's length is not known without more reading), and
    // the text from the section's header to the end of the last track's
    // name, where the title and the names lie in a file as written.
    static void FetchText(const TPlace& place) {
        if (place.AtEnd()) return;
        const TCD& disc = place.Disc();
        const std::size_t tracks = disc.Tracks.size();
        if (tracks == 0) return;
        const auto* const words = static_cast<const char*>(disc.Tracks.Words());
        const std::size_t wordBytes = 8 * (1 + std::min(tracks, 2 * disc.Tracks.NonEmpty()));
        for (std::size_t at = Line; at < wordBytes; at += Line)
            Fetch(words + at);
        const char* const begin = disc.Section().data();
        const std::string_view last = disc.Tracks[tracks - 1];
        if (begin == nullptr || last.empty() || last.data() < begin) return;
        const auto length =
            std::min(TextFetched, static_cast<std::size_t>(last.data() + last.size() - begin));
        for (std::size_t at = 0; at < length; at += Line)
            Fetch(begin + at);
    }

    TPlace Here;
    TPlace Texts;   // Group discs ahead of Here
    TPlace Words;   // 2 Group ahead
    TPlace Records; // 3 Group ahead
    std::size_t Step = 0;
};
