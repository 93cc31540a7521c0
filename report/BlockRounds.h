// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A long text output made on all cores: cut into blocks whose bytes depend
// on their own content alone, a round of them is formatted at once, a job a
// block, each into a buffer of its own, then written to the output in block
// order, on a thread of its own while the next round is formatted (where
// more than one thread is allowed). So the bytes are the same whatever the
// threads, and only two rounds (a block a thread each) are held however long
// the output.
#include "platform/RunOnThreads.h"
#include "report/ByteBlock.h"

#include <cstddef>
#include <functional>
#include <vector>

class TOutputFile;

class TBlockRounds {
  public:
    // Formats the round's block `index` into `block` (emptied before), on any
    // of the threads.
    using TFormat = std::function<void(std::size_t index, TByteBlock& block)>;

    // `threads`: how many format at once (from 1; one is the caller's own).
    // Until Finish (or the end of this object) the output is this object's.
    TBlockRounds(unsigned threads, TOutputFile& out);
    ~TBlockRounds() { Finish(); }
    TBlockRounds(const TBlockRounds&) = delete;
    TBlockRounds& operator=(const TBlockRounds&) = delete;

    // Blocks a round takes: one a thread.
    std::size_t RoundSize() const { return Threads; }

    // Formats the round's first `count` blocks and hands them on to be
    // written. False once the output failed: the rest need not be made. An
    // exception of `format` is passed on.
    bool Run(std::size_t count, const TFormat& format);

    // Waits until every round handed on is written.
    void Finish();

  private:
    // Each block on cache lines of its own: a block's end moves with every
    // record written, and a line two threads write to would go back and
    // forth between their cores.
    struct alignas(128) TBlock {
        TByteBlock Bytes;
    };
    using TRound = std::vector<TBlock>;

    void Write(const TRound& round, std::size_t count);

    unsigned Threads;
    TOutputFile& Out;
    TRound Rounds[2]; // one formatted while the other is written
    std::size_t Current = 0;
    platform::TWorkerThread Writer;
};
