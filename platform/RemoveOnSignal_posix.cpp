// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/RemoveOnSignal.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include <memory>

#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

char Pending[PATH_MAX + 1];
volatile std::sig_atomic_t Set = 0;
std::atomic<bool> InUse{false};
struct sigaction Before[std::size(Signals)];

int IndexOf(int signal) {
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (Signals[i] == signal) return static_cast<int>(i);
    return -1;
}

void Remove(int signal) {
    if (Set != 0) ::unlink(Pending);
    Set = 0;
    // What was there before takes over: raised again, the signal is held
    // until this handler returns and then meets it (the default: the end).
    const int index = IndexOf(signal);
    if (index >= 0) ::sigaction(signal, &Before[index], nullptr);
    ::raise(signal);
}

} // namespace

TRemoveOnSignal::TRemoveOnSignal(const std::string& path) {
    if (path.size() > PATH_MAX || InUse.exchange(true)) return;
    Armed = true;
    std::memcpy(Pending, path.c_str(), path.size() + 1);
    Set = 1;
    struct sigaction action {};
    action.sa_handler = &Remove;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals)
        sigaddset(&action.sa_mask, signal); // one handler at a time
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        ::sigaction(Signals[i], nullptr, &Before[i]);
        // An ignored signal (nohup) stays ignored: it ends nothing.
        if (Before[i].sa_handler != SIG_IGN) ::sigaction(Signals[i], &action, nullptr);
    }
}

TRemoveOnSignal::~TRemoveOnSignal() {
    if (!Armed) return;
    Set = 0;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (Before[i].sa_handler != SIG_IGN) ::sigaction(Signals[i], &Before[i], nullptr);
    InUse = false;
}

struct THoldSignals::TSaved {
    sigset_t Mask;
};

THoldSignals::THoldSignals() : Saved(std::make_unique<TSaved>()) {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Signals)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &Saved->Mask);
}

THoldSignals::~THoldSignals() {
    ::pthread_sigmask(SIG_SETMASK, &Saved->Mask, nullptr);
}

} // namespace platform
