// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Timing and summarising: every figure of the table is the median of
// several runs, so one disturbed run does not move it.
#include <algorithm>
#include <chrono>
#include <vector>

template <typename Action> double SecondsOf(Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The median of `runs` timed runs of the action.
template <typename Action> double MedianSeconds(int runs, Action&& action) {
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run)
        seconds.push_back(SecondsOf(action));
    return Median(seconds);
}
