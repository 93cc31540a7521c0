// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TFramePacer.h"

#include <cmath>

TFramePacer::TFramePacer(double refreshRate) {
    // Rates outside what screens do (none, a broken report) count as 60 Hz.
    const double rate =
        std::isfinite(refreshRate) && refreshRate >= 1 && refreshRate <= 1000 ? refreshRate : 60;
    Nanoseconds = static_cast<std::int64_t>(1e9 / rate);
}

bool TFramePacer::Due(std::int64_t now) {
    if (Last && now - *Last < Nanoseconds) return false;
    Last = now;
    return true;
}
