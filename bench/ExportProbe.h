// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The --export-only mode: one export format timed apart from the rest of the
// table, for comparing two builds or thread counts run by run.
#include <filesystem>
#include <string>

// Loads `path`, then `runs` times the all-artists report and right after it
// the export in `format` (a --format name), both to files in `work`. Prints
// the medians of the two (seconds), of the pairs' ratios, the export's size
// and the most resident memory it added. Returns the exit status.
int RunExportProbe(const std::string& path, const std::string& format, int runs,
                   const std::filesystem::path& work);
