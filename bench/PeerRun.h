// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The peer script's own timings of its load, one-word search and report.
#include <optional>
#include <string>

struct TPeerSample {
    double LoadSeconds = 0;
    double SearchSeconds = 0;
    long long SearchMatches = 0;
    double ReportSeconds = 0;
};

// Runs python3 `script` `path` `word` `reportPath` once.
std::optional<TPeerSample> RunPeer(const std::string& script, const std::string& path,
                                   const std::string& word, const std::string& reportPath);
