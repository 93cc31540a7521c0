// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The count texts of the information panel, shared by the viewer and the
// command line so that both say the same.
#include <string>

// "CDs: 12", or "CDs: 12 (singles: 3)" when there are singles.
std::string DiscsText(long long discs, long long singles);
std::string TracksText(long long tracks);   // "Tracks: 140"
std::string ArtistsText(long long artists); // "Artists: 5"
