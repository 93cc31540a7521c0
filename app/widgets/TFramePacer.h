// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Lets a repaint through at most once per screen refresh: a picture that
// changes faster than the screen can show it is painted when the next
// refresh is due, and what is painted then is its latest state.
#include <cstdint>
#include <optional>

class TFramePacer {
  public:
    // The screen's refresh rate in hertz; 60 where the system knows none.
    explicit TFramePacer(double refreshRate);

    // Whether a repaint at `now` (nanoseconds on a steady clock) is due; a
    // due one counts as made.
    bool Due(std::int64_t now);
    // A repaint made for another reason, at `now`.
    void Painted(std::int64_t now) { Last = now; }

    std::int64_t Interval() const { return Nanoseconds; }

  private:
    std::int64_t Nanoseconds;
    std::optional<std::int64_t> Last;
};
