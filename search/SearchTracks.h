// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The search over the catalogue's tracks, and what it hands its caller.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class FOLIODB;
struct TArtist;
struct TCD;

// One track that a search matched, by its place in the catalogue, so that a
// view can show millions of results without a copy of their texts.
struct TSearchResult {
    const TArtist* Artist = nullptr;
    const TCD* Disc = nullptr;
    std::size_t Track = 0; // position in Disc->Tracks
};

// The line a match shows: artist ": " title ": " track, in their stored case.
std::string SearchResultLine(const TSearchResult& result);

// The results of a search, in catalogue order.
class TSearchTarget {
  public:
    virtual ~TSearchTarget() = default;
    virtual void AddResult(const TSearchResult& result) = 0;
    // A search on several threads hands on its results in runs, after
    // saying how many there are in all: a target that keeps them in one
    // array then grows it once and copies each run in one piece.
    virtual void ExpectResults(std::size_t /*count*/) {}
    virtual void AddResults(std::span<const TSearchResult> results) {
        for (const TSearchResult& result : results)
            AddResult(result);
    }
};

// Adds every track whose "artist title track" satisfies the search
// expression, in catalogue order; returns their number, or -1 (nothing
// added) when the expression is not well formed.
std::int64_t SearchTracks(const FOLIODB& catalogue, std::string_view expression, TSearchTarget& results);
