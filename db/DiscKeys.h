// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The values of one section that a disc is built from, found in a single
// pass over its lines as they are read, without sorting them. Every key the
// catalogue reads ("artist", "title", "live", "single", "disc", "note",
// "numtracks" and the track numbers) holds no "=", so a line is the key K's
// line exactly when the text before its first "=" is K. In the sorted,
// collapsed list a lookup goes through, K's value is that of the least of
// K's lines under the case-insensitive comparison (the first read among
// equal ones), unless collapsing dropped that line for an equal one read
// before it. Such a line differs from it in letter case only, so its key is
// K in other letter case: when a section holds one, the values are no
// longer picked this way and NeedsSortedLines() says so. (No byte lower-
// cases to "=" or to a digit, so such a key is never a track number. All of
// this holds in every code page: the keys and "=" are ASCII, characters of
// their own in each page, and lower-casing never turns other bytes into them.)
#include "db/TSections.h"
#include "platform/CodePage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class TDiscKeys {
  public:
    enum TKey { kArtist, kTitle, kLive, kSingle, kDisc, kNote, kNumTracks, kKeyCount };

    // What a part of a section gave, to be combined with the other parts of
    // a section that several threads read in pieces.
    struct TPart {
        std::array<std::optional<std::string_view>, kKeyCount> Values;
        std::vector<std::pair<std::uint16_t, std::string_view>> Tracks;
        bool Sorted = false;
    };

    // Track numbers from 0 up to, not including, this limit are kept.
    // Values are compared in `page`.
    TDiscKeys(const platform::TCodePage& page, std::int32_t trackLimit);
    const platform::TCodePage& CodePage() const { return *Page; }

    // Starts a new section.
    void Begin();
    // One line of the section, in the order read.
    void Add(std::string_view line) { Add(line, line.find('=')); }
    // The same where the place of the line's first "=" is known (npos:
    // none). True when the line was a track's first, which changes no other
    // value.
    bool Add(std::string_view line, std::size_t equals) {
        // Most lines are the first of a track of one to three digits: taken
        // here without a call. Any other goes the whole way.
        if (equals >= 1 && equals <= 3 && equals < line.size()) {
            std::size_t n = 0;
            bool digits = equals == 1 || line[0] != '0';
            for (std::size_t i = 0; i < equals; ++i) {
                const unsigned digit = static_cast<unsigned char>(line[i]) - unsigned{'0'};
                digits = digits && digit <= 9;
                n = n * 10 + digit;
            }
            if (digits && n < Tracks.size() && TrackStamps[n] != Stamp) {
                TrackStamps[n] = Stamp;
                Tracks[n] = line.substr(equals + 1);
                TracksSet.push_back(static_cast<std::uint16_t>(n));
                return true;
            }
        }
        AddAny(line, equals);
        return false;
    }
    // Whether `line` is a line of one of the letter keys in any letter case:
    // the only lines that the sorted path needs.
    bool IsLetterKeyLine(std::string_view line) const;
    // The sorted, collapsed lines of a section's letter keys (see
    // IsLetterKeyLine); its track values, which have no letter case, stay
    // those of the single pass.
    void Read(const TSections& section);
    bool NeedsSortedLines() const { return Sorted; }

    TPart Part() const;
    // Adds what a later part of the same section gave.
    void Merge(const TPart& later);

    std::string_view String(TKey key) const { return Values[key].value_or(std::string_view{}); }
    std::int32_t Integer(TKey key, std::int32_t fallback) const;
    bool Bool(TKey key) const { return Integer(key, 0) != 0; }
    // The value of the track key n (decimal, no leading zeros), empty when absent.
    std::string_view Track(std::int32_t n) const {
        return HasTrack(n) ? Tracks[static_cast<std::size_t>(n)] : std::string_view{};
    }
    // The value of a track number that has one (HasTrack), without asking.
    std::string_view PresentTrack(std::size_t n) const { return Tracks[n]; }
    bool HasTrack(std::int32_t n) const {
        return n >= 0 && n < static_cast<std::int32_t>(Tracks.size()) &&
               TrackStamps[static_cast<std::size_t>(n)] == Stamp;
    }
    // The track numbers that have a value, in the order first read.
    const std::vector<std::uint16_t>& TrackNumbers() const { return TracksSet; }

  private:
    // Whether a value read for a key that already has one takes its place:
    // when it sorts before it case-insensitively, as the least of a key's
    // lines stands first in the sorted list; among equal ones the first read
    // stays, as collapsing keeps it.
    bool Replaces(std::string_view later, std::string_view held) const;
    void AddAny(std::string_view line, std::size_t equals);
    void Offer(TKey key, std::string_view value);
    void OfferTrack(std::size_t n, std::string_view value);

    const platform::TCodePage* Page;
    std::array<std::optional<std::string_view>, kKeyCount> Values;
    bool Sorted = false;
    // Track values, valid where their stamp is the current one, so that a
    // section never has to clear what the one before it set; the numbers
    // set, for Part().
    std::vector<std::string_view> Tracks;
    std::vector<std::uint32_t> TrackStamps;
    std::vector<std::uint16_t> TracksSet;
    std::uint32_t Stamp = 0;
};
