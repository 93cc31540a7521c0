// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/SummaryTexts.h"

std::string DiscsText(long long discs, long long singles) {
    std::string text = "CDs: " + std::to_string(discs);
    if (singles != 0) text += " (singles: " + std::to_string(singles) + ")";
    return text;
}

std::string TracksText(long long tracks) {
    return "Tracks: " + std::to_string(tracks);
}

std::string ArtistsText(long long artists) {
    return "Artists: " + std::to_string(artists);
}
