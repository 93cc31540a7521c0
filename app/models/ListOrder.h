// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The order of a sorted list box, as Windows sorts one: the user's locale's
// collation, ignoring letter case ("Élodie" with the E's, not after "Z");
// ties broken by the catalogue's comparison and then by the bytes, so that
// only exactly equal items tie, and those keep the order they came in.
#include "platform/CodePage.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The locale of that order, in BCP 47 form.
std::string ListLocale();

// The items' positions in that order: the first is the position of the
// item that comes first. Stable. Once `stop` is set, it soon returns an
// order of no use.
std::vector<std::uint32_t> ListOrderOf(const std::vector<std::string_view>& items,
                                       const platform::TCodePage& page,
                                       const std::atomic<bool>* stop = nullptr);

// Sorts `items` (texts in `page`) in that order, stable.
void SortListItems(std::vector<std::string_view>& items, const platform::TCodePage& page);
// The same for items known to differ from one another (a catalogue's artists,
// one per name): the look for repeated texts, a fifth of the work on twenty
// thousand artists, is left out.
void SortDistinctListItems(std::vector<std::string_view>& items, const platform::TCodePage& page);

// Where `item` goes in items already in that order: after every item that
// is not after it.
std::size_t ListInsertPosition(const std::vector<std::string_view>& items, std::string_view item,
                               const platform::TCodePage& page);
