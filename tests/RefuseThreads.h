// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A system without threads to give, as a process or cgroup limit makes it:
// pthread_create fails with EAGAIN. Linked into a test program, it refuses
// the program's own thread starts (not Qt's, whose painting hangs without
// them) while a TRefuseThreads lives; as a library loaded with LD_PRELOAD,
// every one from the start when TUNEFOLIO_REFUSE_THREADS names a file, which
// gets a line for each refusal, so that the caller can tell that threads
// were asked for.

namespace testing_support {

// How many thread starts have been refused so far.
int RefusedThreads();

class TRefuseThreads {
  public:
    TRefuseThreads();
    ~TRefuseThreads();
    TRefuseThreads(const TRefuseThreads&) = delete;
    TRefuseThreads& operator=(const TRefuseThreads&) = delete;
};

} // namespace testing_support
