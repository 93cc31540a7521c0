// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Everything a catalogue holds, as one text: two catalogues are the same
// exactly when their dumps are. Each text is written with its length, so no
// byte in a name can make two different catalogues look alike.
#include "db/FOLIODB.h"

#include <string>
#include <string_view>

inline void DumpText(std::string& out, std::string_view text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += ' ';
}

inline std::string DumpCatalogue(const FOLIODB& db) {
    std::string out = std::to_string(db.ArtistCount) + ' ' + std::to_string(db.DiscCount) + ' ' +
                      std::to_string(db.TrackCount) + ' ' + std::to_string(db.SingleCount) + '\n';
    for (const TArtist& artist : db.Artists) {
        DumpText(out, artist.Name);
        out += '\n';
        for (const TCD& cd : artist.CDs) {
            out += "  ";
            DumpText(out, cd.Section());
            DumpText(out, cd.Title());
            DumpText(out, cd.Note());
            out += std::to_string(cd.Disc) + (cd.Single ? " single" : "") + (cd.Live ? " live" : "") + " [";
            for (std::size_t n = 0; n < cd.Tracks.size(); ++n) {
                // Indexing and walking the list must agree too.
                DumpText(out, cd.Tracks[n]);
            }
            std::size_t walked = 0;
            for (const std::string_view track : cd.Tracks)
                if (track != cd.Tracks[walked++]) out += "(walk differs)";
            out += "]\n";
        }
    }
    return out;
}
