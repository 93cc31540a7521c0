// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The figures measured on one loaded catalogue: the searches over every
// track (bench/SearchFigures.h) and the two reports.
#include "bench/BenchTable.h"
#include "db/FOLIODB.h"

#include <filesystem>
#include <string>

struct TCatalogueTimes {
    double OneWordSearch = 0;
    double AllArtistsReport = 0;
};

// The artist with the most non-empty tracks (the first of them in list order).
const TArtist* LargestArtist(const FOLIODB& catalogue);

TCatalogueTimes AddCatalogueFigures(TBenchTable& table, const FOLIODB& catalogue, int runs,
                                    const std::filesystem::path& work);
