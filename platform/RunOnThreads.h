// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The one way work runs on threads: cut into jobs (the load's chunks, the
// file's parts, the search's runs, a big list's parts), or one piece of
// background work (the viewer's track orders). Where the system has no
// thread to give (a process or cgroup limit), the work carries on with
// fewer, the calling thread alone at worst, and nothing ends the program.
// How many threads to ask for: platform/ThreadCount.h.
#include <cstddef>
#include <functional>
#include <thread>

namespace platform {

// Runs job(0) .. job(count - 1) on up to `threads` threads, this one among
// them, each job once. Where fewer threads can be started, the ones there
// do it all. An exception in any job is passed on once all have stopped.
void RunOnThreads(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& job);

// Work on a thread of its own beside the caller's, joined at the latest by
// the destructor. Where no thread can be started, Start says so and the
// work is not done: the owner then goes without it. An exception that
// leaves the work ends the work, not the program.
class TWorkerThread {
  public:
    TWorkerThread() = default;
    ~TWorkerThread() { Join(); }
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    bool Start(std::function<void()> work);
    void Join();

  private:
    std::thread Thread;
};

} // namespace platform
