// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A file that must not outlive an interrupted program (an output's
// temporary file): while the guard lives, SIGINT, SIGTERM and SIGHUP (where
// the system has it) remove the file and then take their course, so that
// the process still ends as the signal ends it (128 + the signal for a
// shell), or as the handler that was there before decides. The handler does
// only what a signal handler may: unlink() of a path kept in a fixed buffer.
// One file at a time: a guard made while another lives guards nothing.
#include <memory>
#include <string>

namespace platform {

class TRemoveOnSignal {
  public:
    explicit TRemoveOnSignal(const std::string& path);
    ~TRemoveOnSignal();
    TRemoveOnSignal(const TRemoveOnSignal&) = delete;
    TRemoveOnSignal& operator=(const TRemoveOnSignal&) = delete;

  private:
    bool Armed = false;
};

// Holds SIGINT, SIGTERM and SIGHUP back for its life (on this thread), so
// that a file can be made and guarded with nothing between the two; a signal
// that came meanwhile takes its course when the hold ends.
class THoldSignals {
  public:
    THoldSignals();
    ~THoldSignals();
    THoldSignals(const THoldSignals&) = delete;
    THoldSignals& operator=(const THoldSignals&) = delete;

  private:
    struct TSaved; // the system's signal mask, as it was
    std::unique_ptr<TSaved> Saved;
};

} // namespace platform
