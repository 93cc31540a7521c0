// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The viewer's figures, from the probe program started afresh for each run.
#include <optional>
#include <string>
#include <vector>

struct TViewerSample {
    double ShownSeconds = 0;            // process start to the main window shown, tree filled
    std::vector<double> ClickSeconds;   // each click on the largest artist in ListBox1, its first rows shown
    std::vector<double> LaidOutSeconds; // each of those clicks to its track list laid out whole
    long long ArtistTracks = 0;         // that artist's tracks
};

// Runs `probe` on `path`: on the X server `display`, or on the offscreen
// platform when that is empty.
// `pause`: seconds between the window shown and the first click; `threads`:
// TUNEFOLIO_THREADS for the viewer, 0 for its default (every core).
std::optional<TViewerSample> RunViewer(const std::string& probe, const std::string& path, int clicks,
                                       const std::string& display, double pause = 0, unsigned threads = 0);
