// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/LoadProbe.h"

#include "bench/ChildProcess.h"
#include "bench/Measure.h"
#include "bench/ProcessMemory.h"
#include "db/FOLIODB.h"

#include <cstdio>
#include <memory>
#include <sstream>

int RunLoadProbe(const std::string& path, unsigned threads) {
    TLoadSample sample;
    sample.BeforeResident = ReadProcessMemory().Resident;
    TSilentProgress silent;
    std::unique_ptr<FOLIODB> catalogue;
    sample.Seconds = SecondsOf([&] {
        catalogue = std::make_unique<FOLIODB>(
            silent, [&path] { return TIni::FromPath(path); }, TLoadSettings{threads, 0});
    });
    const TProcessMemory memory = ReadProcessMemory();
    sample.PeakResident = memory.PeakResident;
    sample.AfterResident = memory.Resident;
    sample.Discs = catalogue->DiscCount;
    sample.Tracks = catalogue->TrackCount;
    sample.Artists = catalogue->ArtistCount;
    std::printf("%.9f %llu %llu %llu %lld %lld %lld\n", sample.Seconds,
                static_cast<unsigned long long>(sample.BeforeResident),
                static_cast<unsigned long long>(sample.PeakResident),
                static_cast<unsigned long long>(sample.AfterResident), static_cast<long long>(sample.Discs),
                static_cast<long long>(sample.Tracks), static_cast<long long>(sample.Artists));
    return sample.Discs > 0 ? 0 : 1;
}

std::optional<TLoadSample> ProbeLoad(const std::string& self, const std::string& path, unsigned threads) {
    const auto output = RunAndCapture({self, "--load-only", path, std::to_string(threads)});
    if (!output) return std::nullopt;
    std::istringstream fields(*output);
    TLoadSample sample;
    fields >> sample.Seconds >> sample.BeforeResident >> sample.PeakResident >> sample.AfterResident >>
        sample.Discs >> sample.Tracks >> sample.Artists;
    if (!fields) return std::nullopt;
    return sample;
}
