// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/CatalogueFigures.h"

#include "bench/Measure.h"
#include "bench/SearchFigures.h"
#include "report/Report.h"

const TArtist* LargestArtist(const FOLIODB& catalogue) {
    const TArtist* largest = nullptr;
    int most = -1;
    for (const TArtist& artist : catalogue.Artists) {
        const int tracks = catalogue.ArtistTrackCount(artist.Name);
        if (tracks > most) {
            most = tracks;
            largest = &artist;
        }
    }
    return largest;
}

TCatalogueTimes AddCatalogueFigures(TBenchTable& table, const FOLIODB& catalogue, int runs,
                                    const std::filesystem::path& work) {
    TCatalogueTimes times;
    const std::int64_t discs = catalogue.DiscCount;
    times.OneWordSearch = AddSearchFigures(table, catalogue, runs);

    const std::string report = (work / "bench-report.html").string();
    bool written = true;
    const double all = MedianSeconds(runs, [&] { written = WriteReport(catalogue, report) && written; });
    const auto bytes = written ? std::filesystem::file_size(report) : 0;
    if (written) {
        times.AllArtistsReport = all;
        table.Add(discs, "report, all artists", FormatSeconds(all),
                  FormatFixed(static_cast<double>(bytes) / 1e6, 1) + " MB written");
    } else {
        table.Missing(discs, "report, all artists", "not written to " + report);
    }

    const TArtist* largest = LargestArtist(catalogue);
    if (largest == nullptr) {
        table.Missing(discs, "report, largest artist", "the catalogue is empty");
    } else {
        written = true;
        const double one = MedianSeconds(
            runs, [&] { written = WriteArtistReport(catalogue, largest->Name, report) && written; });
        if (written) {
            table.Add(discs, "report, largest artist", FormatSeconds(one),
                      FormatCount(catalogue.ArtistTrackCount(largest->Name)) + " tracks");
        } else {
            table.Missing(discs, "report, largest artist", "not written to " + report);
        }
    }
    std::filesystem::remove(report);
    return times;
}
