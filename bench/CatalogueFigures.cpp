// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/CatalogueFigures.h"

#include "bench/Measure.h"
#include "bench/ProcessMemory.h"
#include "bench/SearchFigures.h"
#include "report/Export.h"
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
        table.Add(discs, FigureName(catalogue, "report, all artists"), FormatSeconds(all),
                  FormatFixed(static_cast<double>(bytes) / 1e6, 1) + " MB written");
    } else {
        table.Missing(discs, FigureName(catalogue, "report, all artists"), "not written to " + report);
    }

    const TArtist* largest = LargestArtist(catalogue);
    if (largest == nullptr) {
        table.Missing(discs, "report, largest artist", "the catalogue is empty");
    } else {
        written = true;
        const double one = MedianSeconds(
            runs, [&] { written = WriteArtistReport(catalogue, largest->Name, report) && written; });
        if (written) {
            table.Add(discs, FigureName(catalogue, "report, largest artist"), FormatSeconds(one),
                      FormatCount(catalogue.ArtistTrackCount(largest->Name)) + " tracks");
        } else {
            table.Missing(discs, "report, largest artist", "not written to " + report);
        }
    }

    // Every export format of the whole catalogue, against the all-artists
    // report (the target: at most twice its time, three times for the
    // workbook, which is XML compressed into a zip). Each export run is paired
    // with a report run made just before it, and the ratio is the median of
    // the pairs' ratios, so that the machine's drift and the disk's writing
    // back of earlier files weigh on both alike. Every format of the table.
    for (const TExportFormatEntry& format : ExportFormats()) {
        const std::string name(format.Name);
        const std::string figure = "export " + name + ", all artists";
        TExportOptions options;
        options.Format = format.Format;
        const std::string file = (work / ("bench-export." + name)).string();
        written = true;
        std::vector<double> exports, ratios;
        // What the export adds to the resident memory at its peak (the
        // workbook is deflated in blocks as it is made: it should stay small).
        std::uint64_t added = 0;
        for (int run = 0; run < runs; ++run) {
            const double reportSeconds =
                SecondsOf([&] { written = WriteReport(catalogue, report) && written; });
            const bool peakReset = ResetPeakResident();
            const std::uint64_t before = ReadProcessMemory().Resident;
            const double exportSeconds = SecondsOf([&] {
                std::error_code error;
                written = WriteExport(catalogue, options, file, error) && written;
            });
            const std::uint64_t peak = ReadProcessMemory().PeakResident;
            if (peakReset && peak > before && peak - before > added) added = peak - before;
            exports.push_back(exportSeconds);
            if (reportSeconds > 0) ratios.push_back(exportSeconds / reportSeconds);
        }
        if (!written) {
            table.Missing(discs, figure, "not written to " + file);
            continue;
        }
        table.Add(discs, figure, FormatSeconds(Median(exports)),
                  FormatFixed(static_cast<double>(std::filesystem::file_size(file)) / 1e6, 1) + " MB; " +
                      FormatFixed(Median(ratios), 2) + " × the all-artists report, " +
                      (runs == 1 ? "one pair of runs" : "paired runs") + "; at most " +
                      FormatFixed(static_cast<double>(added) / 1e6, 1) + " MB resident added");
        std::filesystem::remove(file);
    }
    std::filesystem::remove(report);
    return times;
}
