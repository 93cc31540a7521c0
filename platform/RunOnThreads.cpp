// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/RunOnThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A thread running `work`, or none where the system refuses one.
template <typename TWork> std::optional<std::thread> TryStart(TWork&& work) {
    try {
        return std::thread(std::forward<TWork>(work));
    } catch (...) {
        return std::nullopt; // no thread to be had (EAGAIN), or no memory for its state
    }
}

// One call's jobs, taken in turn by the threads that share them.
struct TJobs {
    TJobs(const std::function<void(std::size_t)>& job, std::size_t count) : Job(job), Count(count) {}

    const std::function<void(std::size_t)>& Job;
    std::size_t Count;
    std::atomic<std::size_t> Next{0};
    std::exception_ptr Failure;
    std::mutex FailureLock;

    void Work() {
        try {
            for (std::size_t i = Next++; i < Count; i = Next++)
                Job(i);
        } catch (...) {
            const std::lock_guard lock(FailureLock);
            if (!Failure) Failure = std::current_exception();
            Next = Count;
        }
    }
};

// Unsigned and trivially destroyed: nothing to register per thread.
thread_local TThreadTeam* CurrentTeam = nullptr;

} // namespace

struct TThreadTeam::TState {
    std::mutex Lock;
    std::condition_variable Wake; // a round begun, or the team's end
    std::condition_variable Done; // the round's last helper finished
    std::uint64_t Round = 0;
    unsigned Wanted = 0;  // helpers in this round: the first this many
    unsigned Running = 0; // of those, still working
    bool Stop = false;
    bool Busy = false; // a round under way (a job that shares out work of its own starts threads)
    TJobs* Jobs = nullptr;
    std::vector<std::thread> Helpers;

    void Help(unsigned number) {
        std::uint64_t seen = 0;
        for (;;) {
            TJobs* jobs = nullptr;
            {
                std::unique_lock lock(Lock);
                Wake.wait(lock, [&] { return Stop || Round != seen; });
                if (Stop) return;
                seen = Round;
                if (number >= Wanted) continue;
                jobs = Jobs;
            }
            jobs->Work();
            const std::lock_guard lock(Lock);
            if (--Running == 0) Done.notify_one();
        }
    }

    // Runs the jobs on this thread and `helpers` of the team's.
    void Run(TJobs& jobs, unsigned helpers) {
        {
            const std::lock_guard lock(Lock);
            Busy = true;
            Jobs = &jobs;
            Wanted = helpers;
            Running = helpers;
            ++Round;
        }
        Wake.notify_all();
        jobs.Work();
        std::unique_lock lock(Lock);
        Done.wait(lock, [&] { return Running == 0; });
        Jobs = nullptr;
        Busy = false;
    }
};

TThreadTeam::TThreadTeam(unsigned threads) : Before(CurrentTeam) {
    CurrentTeam = this;
    if (threads <= 1) return;
    // With no memory for the team the steps start their threads as before.
    try {
        State = std::make_unique<TState>();
        State->Helpers.reserve(threads - 1);
    } catch (...) {
        State.reset();
        return;
    }
    for (unsigned t = 1; t < threads; ++t) {
        std::optional<std::thread> thread =
            TryStart([state = State.get(), number = t - 1] { state->Help(number); });
        if (!thread) break; // fewer threads than asked for: the team has those
        State->Helpers.push_back(std::move(*thread));
    }
}

TThreadTeam::~TThreadTeam() {
    CurrentTeam = Before;
    if (!State) return;
    {
        const std::lock_guard lock(State->Lock);
        State->Stop = true;
    }
    State->Wake.notify_all();
    for (std::thread& thread : State->Helpers)
        thread.join();
}

void RunOnThreads(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count < threads) threads = static_cast<unsigned>(count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    TJobs jobs(job, count);
    if (CurrentTeam != nullptr && CurrentTeam->State && !CurrentTeam->State->Busy) {
        TThreadTeam::TState& team = *CurrentTeam->State;
        team.Run(jobs, std::min<unsigned>(threads - 1, static_cast<unsigned>(team.Helpers.size())));
        if (jobs.Failure) std::rethrow_exception(jobs.Failure);
        return;
    }
    const auto work = [&jobs] { jobs.Work(); };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) {
        std::optional<std::thread> thread = TryStart(work);
        if (!thread) break; // fewer threads than asked for: the ones started and this one do it all
        pool.push_back(std::move(*thread));
    }
    work();
    for (std::thread& thread : pool)
        thread.join();
    if (jobs.Failure) std::rethrow_exception(jobs.Failure);
}

bool TWorkerThread::Start(std::function<void()> work) {
    Join();
    std::optional<std::thread> thread = TryStart([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // Nothing on this thread can tell anyone; the owner sees the work undone.
        }
    });
    if (!thread) return false;
    Thread = std::move(*thread);
    return true;
}

void TWorkerThread::Join() {
    if (Thread.joinable()) Thread.join();
}

} // namespace platform
