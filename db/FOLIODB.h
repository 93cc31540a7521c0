// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The in-memory catalogue of the disc database: artists in lower-cased name
// order, each with its discs in file order, each with its track names
// (db/CatalogueRecords.h). Built once by the construction and read-only
// afterwards; the search over it is search/'s (search/SearchTracks.h).
// Every text is a view into the file's bytes, which the catalogue keeps for
// its whole life.
//
// The load (FOLIODB::Load), step by step:
//  1. read the file's bytes, deciding its code page: TIni (db/TIni.cpp, platform/TextFile.cpp)
//  2. cut them into chunks at line breaks: CutChunks (db/LoadChunks.cpp)
//  3. parse each chunk on a thread into disc records: ReadChunks (db/LoadChunks.cpp)
//  4. join the chunks in file order, the first section of a name winning: JoinChunks (db/LoadJoin.cpp)
//  5. order the artists and place each one's discs: PlaceArtists (db/LoadPlace.cpp)
//
// Where a key's value is picked. The reference is the reader's lookup
// (TSections::Find, db/TSections.cpp): the first line in the section's
// sorted, collapsed list that is the key and "=", by its scan or, for a big
// section, its key index (TSections::KeyIndex, the first line of each key).
// The load reads each section in one pass instead (TDiscKeys, db/DiscKeys.cpp),
// where TDiscKeys' Replaces() is the one rule that gives the same pick; where
// it cannot (a key in other letter case), ReadSortedSection falls back to
// the sorted lines. A change to the rule changes Replaces() and
// TSections::Find/KeyIndex together; tests/core/DiscKeysTest.cpp compares the
// two readers on random sections in every kind of code page, and fuzz-ini
// (fuzz/FuzzIni.cpp) on any input.
#include "db/CatalogueRecords.h"
#include "db/FillTargets.h"
#include "db/LoadProgress.h"
#include "db/TIni.h"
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

// Thrown when the memory for the catalogue runs out: "cannot read FILE:
// Cannot allocate memory", the text both front ends show.
class TLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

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
    // What the lists above view: the disc records (one per section name) in
    // blocks and the table of those, the record of each disc of each artist,
    // and the discs' blocks of track names.
    std::vector<std::unique_ptr<TCD[]>> DiscBlocks;
    std::vector<const TCD*> DiscTable;
    std::vector<std::uint32_t> DiscOrder;
    std::vector<std::unique_ptr<std::uint64_t[]>> TrackStores;
};
