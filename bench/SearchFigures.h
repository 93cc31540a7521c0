// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The search figures on one loaded catalogue: the floor, the usual
// expressions as multiples of it, and searches of 1 to 1,000 terms and of
// the longest expression the viewer's box takes, as multiples of one term.
#include "bench/BenchTable.h"
#include "db/FOLIODB.h"

// Adds the rows; returns the median time of the OneWordSearch search.
double AddSearchFigures(TBenchTable& table, const FOLIODB& catalogue, int runs);
