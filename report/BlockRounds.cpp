// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/BlockRounds.h"

#include "report/TOutputFile.h"

TBlockRounds::TBlockRounds(unsigned threads, TOutputFile& out)
    : Threads(threads < 1 ? 1 : threads), Out(out) {
    for (TRound& round : Rounds)
        round.resize(RoundSize());
}

bool TBlockRounds::Run(std::size_t count, const TFormat& format) {
    TRound& round = Rounds[Current];
    platform::RunOnThreads(Threads, count, [&](std::size_t i) {
        round[i].Bytes.Clear();
        format(i, round[i].Bytes);
    });
    Writer.Join(); // the round before
    if (Out.Failed) return false;
    // The last round has nothing to be made beside it; where no thread is to
    // be had, or one thread is all that was allowed, a round is written here
    // and now too.
    if (count < RoundSize() || Threads <= 1 || !Writer.Start([this, &round, count] { Write(round, count); }))
        Write(round, count);
    Current = 1 - Current;
    return true;
}

void TBlockRounds::Finish() {
    Writer.Join();
}

void TBlockRounds::Write(const TRound& round, std::size_t count) {
    for (std::size_t i = 0; i < count && !Out.Failed; ++i)
        Out.Write(round[i].Bytes.View());
}
