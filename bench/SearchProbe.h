// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The --search-only mode: one search timed apart from the rest of the table,
// for comparing two builds or thread counts run by run (taskset, farm-bench).
#include <string>

// Loads `path`, then `runs` times: the memmem floor of `word` (a phrase in
// double quotes: of its text), the search
// counting its matches only, and the search keeping them as the viewer's
// list does, each on `threads` threads. Prints the medians of the three
// (seconds) and of the ratios of the two searches to the floor of their run.
// Returns the exit status.
int RunSearchProbe(const std::string& path, unsigned threads, const std::string& word, int runs);
