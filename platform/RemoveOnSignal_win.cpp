// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/RemoveOnSignal.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <io.h>

namespace platform {

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM}; // Ctrl-C, and what raise() sends

char Pending[1024];
volatile std::sig_atomic_t Set = 0;
std::atomic<bool> InUse{false};
void (*Before[std::size(Signals)])(int);

void Remove(int signal) {
    if (Set != 0) ::_unlink(Pending);
    Set = 0;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (Signals[i] == signal) std::signal(signal, Before[i] == SIG_ERR ? SIG_DFL : Before[i]);
    std::raise(signal);
}

} // namespace

TRemoveOnSignal::TRemoveOnSignal(const std::string& path) {
    if (path.size() >= sizeof Pending || InUse.exchange(true)) return;
    Armed = true;
    std::memcpy(Pending, path.c_str(), path.size() + 1);
    Set = 1;
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        Before[i] = std::signal(Signals[i], &Remove);
        if (Before[i] == SIG_IGN) std::signal(Signals[i], SIG_IGN);
    }
}

TRemoveOnSignal::~TRemoveOnSignal() {
    if (!Armed) return;
    Set = 0;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        std::signal(Signals[i], Before[i] == SIG_ERR ? SIG_DFL : Before[i]);
    InUse = false;
}

// The C run time's signals cannot be held; Ctrl-C comes on a thread of its
// own, between any two steps.
struct THoldSignals::TSaved {};

THoldSignals::THoldSignals() = default;

THoldSignals::~THoldSignals() = default;

} // namespace platform
