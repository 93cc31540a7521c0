// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/ViewerRun.h"

#include "bench/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <sstream>

std::optional<TViewerSample> RunViewer(const std::string& probe, const std::string& path, int clicks,
                                       const std::string& display, double pause, unsigned threads) {
    setenv("QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb", 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (threads != 0)
        setenv("TUNEFOLIO_THREADS", std::to_string(threads).c_str(), 1);
    else
        unsetenv("TUNEFOLIO_THREADS");
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const auto output = RunAndCapture({probe, "--since", std::to_string(since), "--clicks",
                                       std::to_string(clicks), "--pause", std::to_string(pause), path});
    unsetenv("TUNEFOLIO_THREADS");
    if (!output) return std::nullopt;
    std::istringstream lines(*output);
    TViewerSample sample;
    std::string word;
    lines >> word >> sample.ShownSeconds;
    if (!lines || word != "shown") return std::nullopt;
    lines >> word;
    if (word != "click") return std::nullopt;
    double seconds = 0;
    while (lines >> seconds)
        sample.ClickSeconds.push_back(seconds);
    lines.clear();
    lines >> word;
    if (word == "laid") {
        lines >> word; // "out"
        while (lines >> seconds)
            sample.LaidOutSeconds.push_back(seconds);
        lines.clear();
        lines >> word;
    }
    lines >> sample.ArtistTracks;
    if (!lines || word != "artist" || sample.ClickSeconds.empty()) return std::nullopt;
    return sample;
}
