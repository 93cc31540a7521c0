// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/RunOnThreads.h"

#include <atomic>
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

} // namespace

void RunOnThreads(unsigned threads, std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count < threads) threads = static_cast<unsigned>(count);
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                job(i);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = count;
        }
    };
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
    if (failure) std::rethrow_exception(failure);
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
