// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// How often the code page found from the text is right, on the databases
// tools/gen-codepage-corpus writes (LANGUAGE-PAGE-DISCS-K.ini): each file read
// without a chosen page under the C, a Russian and a Japanese locale, and
// right when its whole text then reads as in its own page.
#include "bench/BenchTable.h"

#include <string>

// False when the folder holds no such file.
bool MeasureCodePageCorpus(const std::string& folder, TBenchTable& table);
