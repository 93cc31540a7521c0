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
#include <memory>
#include <thread>

namespace platform {

// Runs job(0) .. job(count - 1) on up to `threads` threads, this one among
// them, each job once. Where fewer threads can be started, the ones there
// do it all. An exception in any job is passed on once all have stopped.
void RunOnThreads(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& job);

// Threads kept for a run of steps that each share out their work (the
// load's read, code page, chunks and join), so that they are started once
// and not at every step: while the team lives, RunOnThreads on the thread
// that made it hands its jobs to the team's threads (as many of them as it
// asks for) instead of starting threads of its own. Where the system gives
// fewer threads than asked for, the team has those; with none, the steps
// run on the caller alone.
class TThreadTeam {
  public:
    // Asks for `threads` - 1 threads beside the caller's.
    explicit TThreadTeam(unsigned threads);
    ~TThreadTeam();
    TThreadTeam(const TThreadTeam&) = delete;
    TThreadTeam& operator=(const TThreadTeam&) = delete;

  private:
    friend void RunOnThreads(unsigned threads, std::size_t count,
                             const std::function<void(std::size_t)>& job);
    struct TState;
    std::unique_ptr<TState> State;
    TThreadTeam* Before; // the team in force on this thread before
};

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
