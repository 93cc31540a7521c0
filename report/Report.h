// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The HTML report of the catalogue: of all artists, or of one. Both write the
// document straight to the file while they walk the catalogue, and return
// true only when the whole report is at `fileName`; otherwise any earlier
// file of that name is left as it was and `error` holds the system's reason.
// The database the catalogue was read from is never a target (see
// report/TOutputFile.h for what else is refused).
#include "db/FOLIODB.h"
#include "report/SlotWalk.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <system_error>

bool WriteReport(const FOLIODB& catalogue, const std::string& fileName, std::error_code& error);
// A name that no artist has gives the head and the foot alone.
bool WriteArtistReport(const FOLIODB& catalogue, std::string_view artist, const std::string& fileName,
                       std::error_code& error);

// The report of a search's tracks: the expression, then the artists and
// discs they are of, each with its found tracks numbered by slot (empty
// names too, which a search can find by artist or title).
bool WriteFoundReport(const FOLIODB& catalogue, std::string_view expression, const TSlotWalk& tracks,
                      const std::string& fileName, std::error_code& error);

// The same to a stream (standard output); false when writing to it failed.
bool WriteReport(const FOLIODB& catalogue, std::ostream& stream);
bool WriteArtistReport(const FOLIODB& catalogue, std::string_view artist, std::ostream& stream);

inline bool WriteReport(const FOLIODB& catalogue, const std::string& fileName) {
    std::error_code ignored;
    return WriteReport(catalogue, fileName, ignored);
}

inline bool WriteArtistReport(const FOLIODB& catalogue, std::string_view artist,
                              const std::string& fileName) {
    std::error_code ignored;
    return WriteArtistReport(catalogue, artist, fileName, ignored);
}
