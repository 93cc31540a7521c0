// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The file names that the Report and Search pages offer in their save dialog.
#include "platform/CodePage.h"

#include <string>
#include <string_view>

inline constexpr std::string_view AllArtistsPresetName = "CD Report";
// The Search page's results.
inline constexpr std::string_view SearchResultsPresetName = "Search Results";

// "<artist> Report". The name comes from the database, so the characters
// that would lead into another folder ("/" and "\", and on Windows those
// that no file name can hold) become "_", and blanks and dots at its start,
// which would make a name that hides or is lost on Windows, are dropped
// (an artist without a name gives "Report"); every other byte stays. Only
// characters of their own are replaced: in a double-byte page a trail byte
// 0x5C or 0x7C is part of its character (ソ is 0x83 0x5C).
std::string ArtistPresetName(std::string_view artist, const platform::TCodePage& page);
