// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/ExportProbe.h"

#include "bench/Measure.h"
#include "bench/ProcessMemory.h"
#include "db/FOLIODB.h"
#include "db/LoadProgress.h"
#include "report/Export.h"
#include "report/Report.h"

#include <cstdio>
#include <vector>

int RunExportProbe(const std::string& path, const std::string& format, int runs,
                   const std::filesystem::path& work) {
    const std::optional<TExportFormat> chosen = ExportFormatNamed(format);
    if (!chosen) {
        std::fprintf(stderr, "unknown format %s (%s)\n", format.c_str(), ExportFormatNames().c_str());
        return 2;
    }
    TSilentProgress silent;
    const FOLIODB catalogue(silent, [&path] { return TIni::FromPath(path); });
    TExportOptions options;
    options.Format = *chosen;
    const std::string report = (work / "bench-probe-report.html").string();
    const std::string file = (work / ("bench-probe-export." + format)).string();
    std::vector<double> reports, exports, ratios;
    std::uint64_t added = 0;
    for (int run = 0; run < runs; ++run) {
        bool written = true;
        reports.push_back(SecondsOf([&] { written = WriteReport(catalogue, report); }));
        const bool peakReset = ResetPeakResident();
        const std::uint64_t before = ReadProcessMemory().Resident;
        std::error_code error;
        exports.push_back(
            SecondsOf([&] { written = WriteExport(catalogue, options, file, error) && written; }));
        const std::uint64_t peak = ReadProcessMemory().PeakResident;
        if (!written) {
            std::fprintf(stderr, "not written: %s\n", error.message().c_str());
            return 1;
        }
        if (peakReset && peak > before && peak - before > added) added = peak - before;
        ratios.push_back(exports.back() / reports.back());
    }
    std::printf("report %.3f export %.3f export/report %.2f size %.1f MB resident-added %.1f MB\n",
                Median(reports), Median(exports), Median(ratios),
                static_cast<double>(std::filesystem::file_size(file)) / 1e6,
                static_cast<double>(added) / 1e6);
    std::filesystem::remove(report);
    std::filesystem::remove(file);
    return 0;
}
