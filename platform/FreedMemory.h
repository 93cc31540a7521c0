// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Gives the memory that the program has freed back to the system. The
// catalogue's construction frees its reader's lines, tens of megabytes in
// small blocks below the catalogue's own, which the C library would
// otherwise keep resident for the whole run.
namespace platform {

// Sets up the C library's heaps, before work that allocates and frees a
// great deal on several threads (the load). By default glibc raises its
// thresholds for mapping a block on its own and for trimming a heap as
// blocks are freed, and keeps a reserve on top of each thread's heap, which
// no trim reaches: megabytes per thread stayed resident after the load.
// Now blocks of 1 MB and more are mapped on their own (and unmapped when
// freed), and a heap's free top is handed back as it is freed. Work on one
// thread alone (`threads` 1) grows only that thread's heap, and in steps of a few
// megabytes rather than a system call for every block; ReturnFreedMemory
// gives back what is left of a step and ends them.
void PrepareHeapsForThreads(unsigned threads);

void ReturnFreedMemory();

} // namespace platform
