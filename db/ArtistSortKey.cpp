// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/ArtistSortKey.h"

#include <cstddef>

TArtistSortKey ArtistSortKey(const platform::TCodePage& page, std::string_view name) {
    constexpr std::size_t KeyBytes = 16;
    unsigned char lowered[KeyBytes + 4] = {};
    if (const auto* table = page.ByteLowerTable()) {
        for (std::size_t i = 0; i < KeyBytes && i < name.size(); ++i)
            lowered[i] = (*table)[static_cast<unsigned char>(name[i])];
    } else {
        // Lower-casing goes character by character and keeps lengths, so the
        // characters that cover the first sixteen bytes, lowered alone, give
        // the first sixteen bytes of the whole name lowered.
        std::size_t cover = 0;
        while (cover < KeyBytes && cover < name.size())
            cover += page.CharLength(name, cover);
        page.LowerCopy(name.data(), cover, reinterpret_cast<char*>(lowered));
    }
    TArtistSortKey key;
    for (std::size_t i = 0; i < KeyBytes / 2; ++i) {
        key.High = key.High << 8 | lowered[i];
        key.Low = key.Low << 8 | lowered[KeyBytes / 2 + i];
    }
    return key;
}
