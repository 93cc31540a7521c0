// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/DiscKeys.h"

#include "db/IniInteger.h"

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

} // namespace

TDiscKeys::TDiscKeys(std::int32_t trackLimit)
    : Tracks(static_cast<std::size_t>(std::max(trackLimit, 0))),
      TrackStamps(static_cast<std::size_t>(std::max(trackLimit, 0)), 0) {}

void TDiscKeys::Read(const TSections& section) {
    Values.fill(std::nullopt);
    if (++Stamp == 0) { // wrapped round: old stamps could look current
        std::fill(TrackStamps.begin(), TrackStamps.end(), 0);
        Stamp = 1;
    }
    const auto limit = static_cast<std::int32_t>(Tracks.size());
    for (const std::string_view line : section.Lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (!key.empty() && key[0] >= '0' && key[0] <= '9') {
            if (const auto n = TrackNumber(key, limit)) {
                const auto at = static_cast<std::size_t>(*n);
                if (TrackStamps[at] != Stamp) {
                    TrackStamps[at] = Stamp;
                    Tracks[at] = value;
                }
            }
            continue;
        }
        for (std::size_t k = 0; k < KeyNames.size(); ++k) {
            if (key == KeyNames[k]) {
                if (!Values[k]) Values[k] = value;
                break;
            }
        }
    }
}

std::int32_t TDiscKeys::Integer(TKey key, std::int32_t fallback) const {
    if (!Values[key]) return fallback;
    return ParseIniInteger(*Values[key]).value_or(fallback);
}

std::string_view TDiscKeys::Track(std::int32_t n) const {
    if (n < 0 || n >= static_cast<std::int32_t>(Tracks.size())) return {};
    const auto at = static_cast<std::size_t>(n);
    return TrackStamps[at] == Stamp ? Tracks[at] : std::string_view{};
}
