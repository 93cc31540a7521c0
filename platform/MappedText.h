// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A large file's bytes seen where the system already holds them (its cache of
// the file), instead of read into fresh memory that the system must first
// clear and we then copy into: for a file of hundreds of megabytes that
// clearing and copying was most of the load on one thread.
//
// Only where the bytes can be kept as they were seen. The system is asked to
// say before any program may open the file to write it (a read lease); that
// program then waits while the bytes are copied into memory of our own at
// the same addresses, and goes on once they are. Where no lease can be had
// (the file is open for writing, belongs to another user, lies on a network
// or FUSE file system, or leases are off), or a page cannot be read, Map
// gives nothing and the file is read as before. On Windows a mapped file
// could not be cut short by the program that rewrites it, so it is read.
#include <cstddef>
#include <memory>

namespace platform {

// Below this the reading costs too little to be worth a lease.
inline constexpr std::size_t MinMappedBytes = 1024 * 1024;

class TMappedText {
  public:
    // The regular file open for reading on `fd` (which stays the caller's),
    // its pages brought in on up to `threads` threads; null where it cannot
    // be kept unchanged or its size is below MinMappedBytes.
    static std::unique_ptr<TMappedText> Map(int fd, unsigned threads);
    ~TMappedText();
    TMappedText(const TMappedText&) = delete;
    TMappedText& operator=(const TMappedText&) = delete;

    const char* Data() const { return Address; }
    std::size_t Size() const { return Bytes; }
    // Whether the bytes are still the system's pages of the file: false once
    // they were copied because a program opened the file to write it.
    bool Shared() const;

    // Without the lease, for tests of what a page that can no longer be read
    // gives (a file cut short under a mapping): its bytes read as zeros, the
    // program goes on.
    static std::unique_ptr<TMappedText> MapWithoutLeaseForTests(int fd);

  private:
    TMappedText(int slot, const char* address, std::size_t size)
        : Slot(slot), Address(address), Bytes(size) {}
    int Slot;
    const char* Address;
    std::size_t Bytes;
};

} // namespace platform
