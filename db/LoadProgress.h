// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What the catalogue's construction drives on the loading window: a progress
// bar, the busy picture and a label. The viewer adapts its controls; the
// command line passes the silent one.
#include <string_view>

class TLoadProgress {
  public:
    virtual ~TLoadProgress() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    // Frame 0..3 of the busy picture (CDANI0..CDANI3), painted at once.
    virtual void ShowFrame(int frame) = 0;
    virtual void SetText(std::string_view text) = 0;
};

class TSilentProgress final : public TLoadProgress {
  public:
    void SetMaximum(int) override {}
    void SetPosition(int) override {}
    void ShowFrame(int) override {}
    void SetText(std::string_view) override {}
};
