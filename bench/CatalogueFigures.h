// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The figures measured on one loaded catalogue: the searches over every
// track (bench/SearchFigures.h) and the two reports.
#include "bench/BenchTable.h"
#include "bench/SearchFigures.h"
#include "db/FOLIODB.h"

#include <filesystem>
#include <string>

struct TCatalogueTimes {
    double OneWordSearch = 0;
    double AllArtistsReport = 0;
};

// A figure's name, marked when the collection is not in an ANSI code page.
std::string FigureName(const FOLIODB& catalogue, const std::string& name);

// The artist with the most non-empty tracks (the first of them in list order).
const TArtist* LargestArtist(const FOLIODB& catalogue);

TCatalogueTimes AddCatalogueFigures(TBenchTable& table, const FOLIODB& catalogue, int runs,
                                    const std::filesystem::path& work);
