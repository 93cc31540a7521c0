// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
#include "search/SearchTracks.h"

#include <cstdint>
#include <span>
#include <vector>

// Keeps the matches as the viewer's result list does: by their place in the
// catalogue, the lines made only when shown.
class TResultList final : public TSearchTarget {
  public:
    void AddResult(const TSearchResult& result) override { Results.push_back(result); }
    void ExpectResults(std::size_t count) override { Results.reserve(Results.size() + count); }
    void AddResults(std::span<const TSearchResult> results) override {
        Results.insert(Results.end(), results.begin(), results.end());
    }
    std::vector<TSearchResult> Results;
};

// Counts the matches and keeps none: a search's cost without its listing.
class TCountOnly final : public TSearchTarget {
  public:
    void AddResult(const TSearchResult&) override { ++Count; }
    void AddResults(std::span<const TSearchResult> results) override {
        Count += static_cast<std::int64_t>(results.size());
    }
    std::int64_t Count = 0;
};
