// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Deflate (RFC 1951, raw) of one long stream of bytes on several threads, as
// pigz does it:
//  - the writer fills a block and hands it on (Next) once it holds
//    BlockSize bytes or more; each block is deflated on its own, without
//    reference into the one before, and ends in a sync flush, the last one
//    (Finish) in the final block. End to end the blocks' outputs are one
//    deflate stream, whose bytes depend on the input and where the writer
//    cut it, never on the number of threads;
//  - a batch of blocks (one a thread) is deflated on other threads while the
//    writer fills the next: at most two batches are held;
//  - the CRC-32 of the input is combined from the blocks' own.
// The output goes to the sink in order, on the writer's thread.
#include "platform/RunOnThreads.h"
#include "report/ZipWriter.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

struct z_stream_s;

// Bytes appended at the end of a buffer that grows as needed.
class TByteBlock {
  public:
    // Room for `size` bytes at the end, to be filled and handed back with Commit.
    char* Reserve(std::size_t size);
    void Commit(char* end) { Used = static_cast<std::size_t>(end - Bytes.get()); }
    void Append(std::string_view bytes);
    const char* Data() const { return Bytes.get(); }
    std::size_t Size() const { return Used; }
    void Clear() { Used = 0; }

  private:
    std::unique_ptr<char[]> Bytes;
    std::size_t Used = 0;
    std::size_t Capacity = 0;
};

// A whole piece of bytes deflated at once, with its CRC and sizes.
std::string DeflateWhole(std::string_view bytes, int level, TDeflatedSizes& sizes);

class TParallelDeflate {
  public:
    static constexpr std::size_t BlockSize = std::size_t{1} << 20;
    using TSink = std::function<void(std::string_view)>;

    // `threads` deflate the blocks (from 1; one deflates them on the writer's thread).
    TParallelDeflate(int level, unsigned threads);
    ~TParallelDeflate();
    TParallelDeflate(const TParallelDeflate&) = delete;
    TParallelDeflate& operator=(const TParallelDeflate&) = delete;

    // A new stream, its output to `sink`.
    void Begin(TSink sink);
    // The block being filled.
    TByteBlock& Block() { return Batches[Filling].Slots[Filled].In; }
    // The block is full: a new one.
    void Next();
    // The last block; every block's output has gone to the sink.
    TDeflatedSizes Finish();

    // zlib found no memory for a block; nothing more goes to the sink.
    bool Failed() const { return static_cast<bool>(Error); }
    std::error_code Error;

  private:
    struct TSlot {
        TByteBlock In;
        std::unique_ptr<unsigned char[]> Out;
        std::size_t OutSize = 0;
        std::size_t OutCapacity = 0;
        unsigned long Crc = 0;
        bool Last = false;
        bool Done = false;
    };
    struct TBatch {
        std::vector<TSlot> Slots;
        std::size_t Count = 0;
    };
    struct TStreamEnd {
        void operator()(z_stream_s* stream) const;
    };

    void Compress(TSlot& slot, z_stream_s& stream);
    void CompressBatch(TBatch& batch);
    void Launch();
    void Collect();
    void Emit(TBatch& batch);

    unsigned Threads;
    std::vector<std::unique_ptr<z_stream_s, TStreamEnd>> Streams; // one a block of a batch
    TBatch Batches[2];
    std::size_t Filling = 0; // the batch being filled
    std::size_t Filled = 0;  // its blocks handed on
    bool Busy = false;       // the other batch is being deflated by Worker
    platform::TWorkerThread Worker;
    TSink Sink;
    TDeflatedSizes Sizes;
};
