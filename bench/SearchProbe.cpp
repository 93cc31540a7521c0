// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/SearchProbe.h"

#include "bench/Measure.h"
#include "bench/ResultList.h"
#include "bench/SearchWorkload.h"
#include "search/SearchThreads.h"
#include "search/SearchTracks.h"

#include <cstdio>
#include <vector>

int RunSearchProbe(const std::string& path, unsigned threads, const std::string& word, int runs) {
    TSilentProgress silent;
    const FOLIODB catalogue(silent, [&path] { return TIni::FromPath(path); });
    const TLoweredSubjects subjects(catalogue);
    // A phrase's floor looks for its text without the quotes.
    const std::string term = word.size() >= 2 && word.front() == '"' && word.back() == '"'
                                 ? word.substr(1, word.size() - 2)
                                 : word;
    std::vector<double> floors, counted, listed, countedRatios, listedRatios;
    std::int64_t found = -1;
    for (int i = 0; i < runs; ++i) {
        floors.push_back(SecondsOf([&] { found = subjects.CountHolding(term); }));
        TCountOnly count;
        counted.push_back(SecondsOf([&] { SearchTracksOn(catalogue, word, count, threads); }));
        TResultList list;
        listed.push_back(SecondsOf([&] { SearchTracksOn(catalogue, word, list, threads); }));
        if (count.Count != found || static_cast<std::int64_t>(list.Results.size()) != found) return 1;
        countedRatios.push_back(counted.back() / floors.back());
        listedRatios.push_back(listed.back() / floors.back());
    }
    std::printf("floor %.6f matching %.6f listed %.6f matching/floor %.3f listed/floor %.3f found %lld\n",
                Median(floors), Median(counted), Median(listed), Median(countedRatios), Median(listedRatios),
                static_cast<long long>(found));
    return 0;
}
