// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The file names that the Report and Search pages offer in their save dialog.
#include <string>
#include <string_view>

inline constexpr std::string_view AllArtistsPresetName = "CD Report";
// The Search page's results.
inline constexpr std::string_view SearchResultsPresetName = "Search Results";

// "<artist> Report". The name comes from the database, so the characters
// that would lead into another folder ("/" and "\", and on Windows those
// that no file name can hold) become "_"; every other byte stays.
std::string ArtistPresetName(std::string_view artist);
