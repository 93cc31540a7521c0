// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Deflate (RFC 1951, raw) of a long stream of bytes in blocks on several
// threads, as pigz does it:
//  - each block is deflated on its own, without reference into the one
//    before, and ends in a sync flush, the stream's last one in the final
//    block: end to end the blocks' outputs are one deflate stream, whose
//    bytes depend on the input and where it was cut, never on the threads;
//  - a round of blocks, one a thread, is filled and deflated at once (Run),
//    then handed on in order; only one round is held;
//  - the stream's CRC-32 is combined from the blocks' own.
#include "report/ByteBlock.h"
#include "report/ZipWriter.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct z_stream_s;

// A whole piece of bytes deflated at once, with its CRC and sizes.
std::string DeflateWhole(std::string_view bytes, int level, TDeflatedSizes& sizes);

class TDeflateBlocks {
  public:
    // Fills the round's block `index` (emptied before), on any of the
    // threads; true when it is the last of its stream.
    using TFill = std::function<bool(std::size_t index, TByteBlock& block)>;

    // `threads`: the blocks of a round (from 1; one runs on the caller's thread).
    TDeflateBlocks(int level, unsigned threads);
    ~TDeflateBlocks();
    TDeflateBlocks(const TDeflateBlocks&) = delete;
    TDeflateBlocks& operator=(const TDeflateBlocks&) = delete;

    std::size_t RoundSize() const { return Slots.size(); }

    // The input of the round's block `index`, for a caller that fills the
    // blocks itself before Run (whose `fill` then only tells the last).
    TByteBlock& Input(std::size_t index) { return Slots[index].In; }

    // Fills and deflates the round's first `count` blocks, `keep` whether
    // the fill empties them first. An exception of `fill` is passed on.
    void Run(std::size_t count, const TFill& fill, bool keepInput = false);

    // Block `index` of the last round: its output, and its part added to `sizes`.
    std::string_view Output(std::size_t index) const;
    void AddTo(std::size_t index, TDeflatedSizes& sizes) const;

    // zlib found no memory; the round's output is not to be used.
    bool Failed() const { return static_cast<bool>(Error); }
    std::error_code Error;

  private:
    struct TStreamEnd {
        void operator()(z_stream_s* stream) const;
    };
    struct TSlot {
        TByteBlock In;
        std::unique_ptr<unsigned char[]> Out;
        std::size_t OutSize = 0;
        std::size_t OutCapacity = 0;
        unsigned long Crc = 0;
        bool Done = false;
        std::unique_ptr<z_stream_s, TStreamEnd> Stream;
    };
    static void Compress(TSlot& slot, bool last);

    std::vector<TSlot> Slots;
};
