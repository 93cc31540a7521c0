// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/MappedText.h"

#ifdef __linux__
#include "platform/RunOnThreads.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef __linux__
namespace {

#ifndef MADV_POPULATE_READ
constexpr int MADV_POPULATE_READ = 22; // Linux 5.14
#endif

// A mapping's life, as its owner and the signal handlers see it.
enum TState : int {
    kFree,    // the slot is unused
    kTaking,  // the lease taken, the pages being brought in
    kBroken,  // the lease broken while being taken: the file is read instead
    kMapped,  // the system's pages, under the lease
    kCopying, // being copied into our own memory while a writer waits
    kCopied,  // our own memory, the lease given back
    kClosing, // being unmapped by its owner
};

// Read and written in signal handlers: lock-free atomics only.
struct TSlot {
    std::atomic<int> State{kFree};
    std::atomic<int> Fd{-1};
    std::atomic<char*> Address{nullptr};
    std::atomic<std::size_t> Size{0};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<char*>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free);

// A process holds a catalogue or two at a time; past this many, files are read.
constexpr int SlotCount = 32;
TSlot Slots[SlotCount];

std::once_flag InstallOnce;
bool Installed = false;
int LeaseSignal = 0;
std::size_t PageBytes = 4096;
struct sigaction BusBefore {};

// Into memory of our own at the same addresses, in one step for the threads
// reading meanwhile, which find the same bytes before and after.
void CopyOut(TSlot& slot) {
    char* const address = slot.Address.load();
    const std::size_t size = slot.Size.load();
    void* const copy = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED) return; // the writer goes on all the same; see OnBusError
    std::memcpy(copy, address, size);
    ::mprotect(copy, size, PROT_READ);
    if (::mremap(copy, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, address) == MAP_FAILED)
        ::munmap(copy, size);
}

// A program opens the file to write it and waits until the lease is given
// back (at most the system's limit, 45 s by default, and never for want of
// memory for the copy: that would only hang it).
void OnLeaseBreak(int, siginfo_t* info, void*) {
    if (info->si_code <= 0) return; // sent by a program, not by the system
    const int saved = errno;
    const int fd = info->si_fd;
    for (TSlot& slot : Slots) {
        if (slot.Fd.load() != fd) continue;
        int state = kMapped;
        if (slot.State.compare_exchange_strong(state, kCopying)) {
            CopyOut(slot);
            slot.State.store(kCopied);
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        } else if (state == kTaking && slot.State.compare_exchange_strong(state, kBroken)) {
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        }
    }
    errno = saved;
}

// A page of a mapping that can no longer be read (the file cut short after
// the lease ran out while this process was stopped, or a disk error on a page
// the system had dropped) reads as zeros instead of ending the program.
// Faults anywhere else go to what handled them before.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const int saved = errno;
    char* const at = static_cast<char*>(info->si_addr);
    for (TSlot& slot : Slots) {
        const int state = slot.State.load();
        // kCopied too: the copy may have found no memory (CopyOut).
        if (state != kTaking && state != kMapped && state != kCopying && state != kCopied) continue;
        char* const address = slot.Address.load();
        const std::size_t size = slot.Size.load();
        if (address == nullptr || at < address || at >= address + size) continue;
        char* const page = address + static_cast<std::size_t>(at - address) / PageBytes * PageBytes;
        if (::mmap(page, PageBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            errno = saved;
            return;
        }
    }
    if ((BusBefore.sa_flags & SA_SIGINFO) != 0 && BusBefore.sa_sigaction != nullptr) {
        BusBefore.sa_sigaction(signal, info, context);
    } else if (BusBefore.sa_handler != SIG_DFL && BusBefore.sa_handler != SIG_IGN) {
        BusBefore.sa_handler(signal);
    } else {
        // The fault comes again on return and meets the default: the end.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(SIGBUS, &fallback, nullptr);
    }
    errno = saved;
}

void Install() {
    // A real-time signal of our own, so that the lease's signal carries its
    // descriptor; left alone where another part of the program uses it.
    const int signal = SIGRTMIN + 7;
    if (signal > SIGRTMAX) return;
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) return;
    struct sigaction lease {};
    lease.sa_sigaction = &OnLeaseBreak;
    lease.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&lease.sa_mask);
    struct sigaction bus {};
    bus.sa_sigaction = &OnBusError;
    bus.sa_flags = SA_SIGINFO | SA_RESTART | SA_NODEFER;
    sigemptyset(&bus.sa_mask);
    if (::sigaction(SIGBUS, &bus, &BusBefore) != 0) return;
    if (::sigaction(signal, &lease, nullptr) != 0) return;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page > 0) PageBytes = static_cast<std::size_t>(page);
    LeaseSignal = signal;
    Installed = true;
}

// Brought in now, where a page that cannot be read is an error (reported by
// the read that takes over) rather than a fault at its first use.
bool BringIn(char* address, std::size_t size, unsigned threads) {
    constexpr std::size_t PartBytes = 32 * 1024 * 1024;
    const std::size_t parts = (size + PartBytes - 1) / PartBytes;
    std::atomic<bool> whole{true};
    RunOnThreads(threads, parts, [&](std::size_t part) {
        const std::size_t at = part * PartBytes;
        if (whole && ::madvise(address + at, std::min(PartBytes, size - at), MADV_POPULATE_READ) != 0)
            whole = false;
    });
    return whole;
}

struct TTaken {
    int Slot = -1;
    char* Address = nullptr;
    std::size_t Size = 0;
};

TTaken Take(int fd, unsigned threads, bool lease) {
    std::call_once(InstallOnce, Install);
    if (!Installed) return {};
    int index = 0;
    for (;; ++index) {
        if (index == SlotCount) return {};
        int state = kFree;
        if (Slots[index].State.compare_exchange_strong(state, kTaking)) break;
    }
    TSlot& slot = Slots[index];
    char* address = nullptr;
    std::size_t size = 0;
    // The lease and its signal belong to the open file, shared by a duplicate:
    // the caller's descriptor may close, ours lives as long as the mapping.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    bool taken = own >= 0;
    if (taken) slot.Fd.store(own);
    if (taken && lease)
        taken = ::fcntl(own, F_SETSIG, LeaseSignal) == 0 && ::fcntl(own, F_SETOWN, ::getpid()) == 0 &&
                ::fcntl(own, F_SETLEASE, F_RDLCK) == 0;
    // The size under the lease: no program can change it from here on.
    struct stat status {};
    taken = taken && ::fstat(own, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_size >= static_cast<off_t>(MinMappedBytes);
    if (taken) {
        size = static_cast<std::size_t>(status.st_size);
        void* const map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, own, 0);
        taken = map != MAP_FAILED;
        if (taken) address = static_cast<char*>(map);
    }
    if (taken) {
        slot.Size.store(size);
        slot.Address.store(address);
        int state = kTaking;
        taken = BringIn(address, size, threads) && slot.State.compare_exchange_strong(state, kMapped);
    }
    if (taken) return {index, address, size};
    if (address != nullptr) ::munmap(address, size);
    slot.Address.store(nullptr);
    slot.Size.store(0);
    if (own >= 0) ::close(own); // the lease goes with it
    slot.Fd.store(-1);
    slot.State.store(kFree);
    return {};
}

} // namespace

std::unique_ptr<TMappedText> TMappedText::Map(int fd, unsigned threads) {
    const TTaken taken = Take(fd, std::max(threads, 1u), true);
    if (taken.Slot < 0) return nullptr;
    return std::unique_ptr<TMappedText>(new TMappedText(taken.Slot, taken.Address, taken.Size));
}

std::unique_ptr<TMappedText> TMappedText::MapWithoutLeaseForTests(int fd) {
    const TTaken taken = Take(fd, 1, false);
    if (taken.Slot < 0) return nullptr;
    return std::unique_ptr<TMappedText>(new TMappedText(taken.Slot, taken.Address, taken.Size));
}

TMappedText::~TMappedText() {
    TSlot& slot = Slots[Slot];
    for (;;) {
        int state = slot.State.load();
        if (state == kCopying) { // by a handler on another thread, a moment at most
            ::sched_yield();
            continue;
        }
        if (slot.State.compare_exchange_weak(state, kClosing)) break;
    }
    ::munmap(const_cast<char*>(Address), Bytes);
    slot.Address.store(nullptr);
    slot.Size.store(0);
    const int fd = slot.Fd.exchange(-1);
    if (fd >= 0) ::close(fd);
    slot.State.store(kFree);
}

bool TMappedText::Shared() const {
    return Slots[Slot].State.load() == kMapped;
}

#else // a system without read leases (Windows among them) reads its files

std::unique_ptr<TMappedText> TMappedText::Map(int, unsigned) {
    return nullptr;
}

std::unique_ptr<TMappedText> TMappedText::MapWithoutLeaseForTests(int) {
    return nullptr;
}

TMappedText::~TMappedText() = default;

bool TMappedText::Shared() const {
    return false;
}

#endif

} // namespace platform
