// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/PeerRun.h"

#include "bench/ChildProcess.h"

#include <sstream>

std::optional<TPeerSample> RunPeer(const std::string& script, const std::string& path,
                                   const std::string& word, const std::string& reportPath) {
    const auto output = RunAndCapture({"python3", script, path, word, reportPath});
    if (!output) return std::nullopt;
    std::istringstream lines(*output);
    TPeerSample sample;
    std::string load, search, report;
    lines >> load >> sample.LoadSeconds >> search >> sample.SearchSeconds >> sample.SearchMatches >> report >>
        sample.ReportSeconds;
    if (!lines || load != "load" || search != "search" || report != "report") return std::nullopt;
    return sample;
}
