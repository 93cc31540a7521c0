// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The values of one section that a disc is built from, found in a single
// pass over its lines. Every key the catalogue reads ("artist", "title",
// "live", "single", "disc", "note", "numtracks" and the track numbers) holds
// no "=", so a line is the key K's line exactly when the text before its
// first "=" is K; keeping the first such line in list order for each key
// gives what a lookup per key (TSections::Find) would.
#include "db/TSections.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TDiscKeys {
  public:
    enum TKey { kArtist, kTitle, kLive, kSingle, kDisc, kNote, kNumTracks, kKeyCount };

    // Track numbers from 0 up to, not including, this limit are kept.
    explicit TDiscKeys(std::int32_t trackLimit);

    void Read(const TSections& section);

    std::string_view String(TKey key) const { return Values[key].value_or(std::string_view{}); }
    std::int32_t Integer(TKey key, std::int32_t fallback) const;
    bool Bool(TKey key) const { return Integer(key, 0) != 0; }
    // The value of the track key n (decimal, no leading zeros), empty when absent.
    std::string_view Track(std::int32_t n) const;

  private:
    std::array<std::optional<std::string_view>, kKeyCount> Values;
    // Track values, valid where their stamp is the current one, so that a
    // section never has to clear what the one before it set.
    std::vector<std::string_view> Tracks;
    std::vector<std::uint32_t> TrackStamps;
    std::uint32_t Stamp = 0;
};
