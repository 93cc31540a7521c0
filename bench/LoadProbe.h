// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The load figures. Each measured load runs in a fresh process (this program
// started again with --load-only), so that its peak resident memory is the
// load's own and not what earlier runs left behind.
#include <cstdint>
#include <optional>
#include <string>

struct TLoadSample {
    double Seconds = 0;               // TIni plus FOLIODB construction, file read included
    std::uint64_t BeforeResident = 0; // the process before the load
    std::uint64_t PeakResident = 0;   // the most resident during the load
    std::uint64_t AfterResident = 0;  // with the catalogue built and the reader gone
    std::int64_t Discs = 0;
    std::int64_t Tracks = 0;
    std::int64_t Artists = 0;
};

// The --load-only mode: loads the file once and prints the sample. Returns
// the exit status.
// `threads` as TLoadSettings takes it (0: every core).
int RunLoadProbe(const std::string& path, unsigned threads);

// Starts `self` --load-only `path` `threads` and reads its sample back.
std::optional<TLoadSample> ProbeLoad(const std::string& self, const std::string& path, unsigned threads = 0);
