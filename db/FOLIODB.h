// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The in-memory catalogue of the disc database: artists in lower-cased name
// order, each with its discs in file order, each with its track names. Built
// once by the construction and read-only afterwards. Every text is a view into
// the file's bytes, which the catalogue keeps for its whole life.
#include "db/FillTargets.h"
#include "db/LoadProgress.h"
#include "db/TDiscList.h"
#include "db/TIni.h"
#include "db/TTrackList.h"
#include "platform/FileIdentity.h"
#include "platform/LargeMemory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TSearchTarget;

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

// Thrown when the memory for the catalogue runs out: "cannot read FILE:
// Cannot allocate memory", the text both front ends show.
class TLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A damaged "numtracks" must not make the loader allocate billions of
// entries; no audio CD holds more than 99 tracks.
inline constexpr std::int32_t MaxTracksPerDisc = 999;

class FOLIODB {
  public:
    std::vector<TArtist> Artists;
    std::int32_t ArtistCount = 0;
    std::int32_t TrackCount = 0;
    std::int32_t SingleCount = 0;
    std::int32_t DiscCount = 0;
    // The file the catalogue was read from, so that no output replaces it;
    // none for bytes that came from elsewhere.
    std::optional<platform::TFileIdentity> Source;

    using TIniSource = std::function<TIni()>;

    // Construction and loading: db/FOLIODB.cpp.
    // Reads "cdplayer.ini" from the current directory, else the Windows directory.
    explicit FOLIODB(TLoadProgress& progress);
    // Reads through the given source (an explicit file, bytes in memory).
    FOLIODB(TLoadProgress& progress, const TIniSource& source, const TLoadSettings& settings = {});

    FOLIODB(const FOLIODB&) = delete;
    FOLIODB& operator=(const FOLIODB&) = delete;

    // Queries by the texts the views hold; n counts equal texts from 1
    // (db/Queries.cpp).
    const TArtist* FindArtist(std::string_view name) const;
    int ArtistDiscCount(std::string_view artist) const;
    int ArtistSingleCount(std::string_view artist) const;
    int ArtistTrackCount(std::string_view artist) const;
    std::string_view DiscNote(std::string_view artist, std::string_view title, int n) const;
    bool DiscIsSingle(std::string_view artist, std::string_view title, int n) const;
    bool DiscIsLive(std::string_view artist, std::string_view title, int n) const;
    std::int32_t DiscNumber(std::string_view artist, std::string_view title, int n) const;
    std::string_view TrackDiscTitle(std::string_view artist, std::string_view track, int n) const;

    // The views' bulk fills (db/Fill.cpp).
    void FillTree(TTreeTarget& tree) const;
    int FillArtistList(TStringsTarget& list) const;
    void FillTrackList(TStringsTarget& list, std::string_view artist) const;

    // Adds every track whose "artist title track" satisfies the search
    // expression, in catalogue order; returns their number, or -1 (nothing
    // added) when the expression is not well formed (search/SearchTracks.cpp,
    // with its result types in search/SearchTracks.h).
    std::int64_t SearchTracks(std::string_view expression, TSearchTarget& results) const;

    // The code page of every text of the catalogue: the file's.
    const platform::TCodePage& CodePage() const { return *Page; }
    // The file's text that every view of the catalogue points into (after a
    // byte order mark; a UTF-16 file's UTF-8 form), for outputs that walk
    // the file again; empty when nothing was read.
    std::string_view FileText() const { return Bytes ? Bytes->View() : std::string_view(); }

  private:
    void Load(TLoadProgress& progress, const TIniSource& source, const TLoadSettings& settings);
    const TCD* NthDisc(std::string_view artist, std::string_view title, int n) const;

    std::shared_ptr<const platform::TFileBytes> Bytes;
    const platform::TCodePage* Page = &platform::TCodePage::Windows1252();
    // What the lists above view: the disc records (one per section name), the
    // record of each disc of each artist, and the track names.
    platform::TLargeArray<TCD> Discs;
    std::vector<std::uint32_t> DiscOrder;
    std::vector<std::shared_ptr<const void>> TrackStores;
};
