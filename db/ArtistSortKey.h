// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The artist order's sort key: the first sixteen bytes of a name lower-cased
// in the catalogue's code page, the first byte highest. Two names whose keys
// differ are in the order of their keys under the comparison of the artist
// order (lower-cased bytes compared unsigned; no byte lower-cases to 0, so a
// shorter name's padding sorts first); names with equal keys need the full
// comparison. Sixteen bytes, not eight: many names share a first word
// ("The "), and a tie costs a comparison of the names in the file's bytes.
#include "platform/CodePage.h"

#include <cstdint>
#include <string_view>

struct TArtistSortKey {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    bool operator==(const TArtistSortKey&) const = default;
    bool operator<(const TArtistSortKey& other) const {
        return High != other.High ? High < other.High : Low < other.Low;
    }
};

TArtistSortKey ArtistSortKey(const platform::TCodePage& page, std::string_view name);
