// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/DiscKeys.h"

#include "db/IniInteger.h"
#include "platform/CompareText.h"

#include <algorithm>

namespace {

constexpr std::array<std::string_view, TDiscKeys::kKeyCount> KeyNames = {
    "artist", "title", "live", "single", "disc", "note", "numtracks"};

// The track number that `key` is the decimal text of (no sign, no leading
// zero but in "0" itself), when it is below `limit`.
std::optional<std::int32_t> TrackNumber(std::string_view key, std::int32_t limit) {
    if (key.empty() || key.size() > 10 || (key[0] == '0' && key.size() > 1)) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value >= limit) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The keys of that length, checked by their last byte first: the keys of one
// length differ there.
int KeyOf(std::string_view key) {
    switch (key.size()) {
    case 4:
        if (key == "live") return TDiscKeys::kLive;
        if (key == "disc") return TDiscKeys::kDisc;
        if (key == "note") return TDiscKeys::kNote;
        return -1;
    case 5:
        return key == "title" ? TDiscKeys::kTitle : -1;
    case 6:
        if (key == "artist") return TDiscKeys::kArtist;
        if (key == "single") return TDiscKeys::kSingle;
        return -1;
    case 9:
        return key == "numtracks" ? TDiscKeys::kNumTracks : -1;
    default:
        return -1;
    }
}

bool IsOtherCaseOfAKey(const platform::TCodePage& page, std::string_view key) {
    // The first bytes lower-cased as the comparison does it first tell
    // other keys of a key's length ("EntryType", "order") at once.
    const auto first = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    const bool table = page.ByteLowerTable() != nullptr || first < 0x80;
    const auto& lower = page.AsciiLowerTable();
    for (const std::string_view name : KeyNames)
        if (name.size() == key.size() &&
            (!table || lower[first] == lower[static_cast<unsigned char>(name[0])]) &&
            platform::CompareIgnoreCase(page, name, key) == 0)
            return true;
    return false;
}

} // namespace

bool TDiscKeys::Replaces(std::string_view later, std::string_view held) const {
    return platform::CompareIgnoreCase(*Page, later, held) < 0;
}

TDiscKeys::TDiscKeys(const platform::TCodePage& page, std::int32_t trackLimit)
    : Page(&page), Tracks(static_cast<std::size_t>(std::max(trackLimit, 0))),
      TrackStamps(static_cast<std::size_t>(std::max(trackLimit, 0)), 0) {}

void TDiscKeys::Begin() {
    Values.fill(std::nullopt);
    Sorted = false;
    TracksSet.clear();
    if (++Stamp == 0) { // wrapped round: old stamps could look current
        std::fill(TrackStamps.begin(), TrackStamps.end(), 0);
        Stamp = 1;
    }
}

void TDiscKeys::Offer(TKey key, std::string_view value) {
    std::optional<std::string_view>& held = Values[key];
    if (!held || Replaces(value, *held)) held = value;
}

void TDiscKeys::OfferTrack(std::size_t n, std::string_view value) {
    if (TrackStamps[n] != Stamp) {
        TrackStamps[n] = Stamp;
        Tracks[n] = value;
        TracksSet.push_back(static_cast<std::uint16_t>(n));
    } else if (Replaces(value, Tracks[n])) {
        Tracks[n] = value;
    }
}

void TDiscKeys::AddAny(std::string_view line, std::size_t equals) {
    // Two lines of one key share the text up to the "=", so the comparison
    // of the lines is that of their values.
    if (equals >= line.size()) return;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (!key.empty() && key[0] >= '0' && key[0] <= '9') {
        if (const auto n = TrackNumber(key, static_cast<std::int32_t>(Tracks.size())))
            OfferTrack(static_cast<std::size_t>(*n), value);
        return;
    }
    const int k = KeyOf(key);
    if (k >= 0)
        Offer(static_cast<TKey>(k), value);
    else if (!Sorted && IsOtherCaseOfAKey(*Page, key))
        Sorted = true;
}

bool TDiscKeys::IsLetterKeyLine(std::string_view line) const {
    const std::size_t equals = line.find('=');
    return equals != std::string_view::npos && IsOtherCaseOfAKey(*Page, line.substr(0, equals));
}

void TDiscKeys::Read(const TSections& section) {
    Values.fill(std::nullopt);
    for (const std::string_view line : section.Lines)
        Add(line);
    Sorted = false; // these lines are the sorted ones
}

TDiscKeys::TPart TDiscKeys::Part() const {
    TPart part;
    part.Values = Values;
    part.Sorted = Sorted;
    part.Tracks.reserve(TracksSet.size());
    for (const std::uint16_t n : TracksSet)
        part.Tracks.emplace_back(n, Tracks[n]);
    return part;
}

void TDiscKeys::Merge(const TPart& later) {
    Sorted = Sorted || later.Sorted;
    for (std::size_t k = 0; k < kKeyCount; ++k)
        if (later.Values[k]) Offer(static_cast<TKey>(k), *later.Values[k]);
    for (const auto& [n, value] : later.Tracks)
        OfferTrack(n, value);
}

std::int32_t TDiscKeys::Integer(TKey key, std::int32_t fallback) const {
    if (!Values[key]) return fallback;
    return ParseIniInteger(*Values[key]).value_or(fallback);
}
