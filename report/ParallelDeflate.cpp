// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/ParallelDeflate.h"

#define ZLIB_CONST // next_in points to bytes zlib only reads
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// zlib's raw deflate with its usual window and memory.
int InitDeflate(z_stream& stream, int level) {
    stream = z_stream{};
    return deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
}

std::error_code NoMemory() {
    return std::make_error_code(std::errc::not_enough_memory);
}

} // namespace

char* TByteBlock::Reserve(std::size_t size) {
    if (Capacity - Used < size) {
        const std::size_t capacity = std::max(Capacity * 2, Used + size);
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (Used > 0) std::memcpy(bytes.get(), Bytes.get(), Used);
        Bytes = std::move(bytes);
        Capacity = capacity;
    }
    return Bytes.get() + Used;
}

void TByteBlock::Append(std::string_view bytes) {
    char* end = Reserve(bytes.size());
    std::memcpy(end, bytes.data(), bytes.size());
    Commit(end + bytes.size());
}

std::string DeflateWhole(std::string_view bytes, int level, TDeflatedSizes& sizes) {
    z_stream stream;
    if (InitDeflate(stream, level) != Z_OK) throw std::bad_alloc();
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::bad_alloc();
    sizes.Crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    sizes.Size = bytes.size();
    sizes.CompressedSize = out.size();
    return out;
}

void TParallelDeflate::TStreamEnd::operator()(z_stream_s* stream) const {
    deflateEnd(stream);
    delete stream;
}

TParallelDeflate::TParallelDeflate(int level, unsigned threads) : Threads(threads < 1 ? 1 : threads) {
    for (unsigned i = 0; i < Threads; ++i) {
        std::unique_ptr<z_stream_s> stream(new z_stream_s);
        if (InitDeflate(*stream, level) != Z_OK) {
            Error = NoMemory();
            return;
        }
        Streams.emplace_back(stream.release());
    }
    for (TBatch& batch : Batches)
        batch.Slots.resize(Threads);
}

TParallelDeflate::~TParallelDeflate() {
    Worker.Join(); // before the batches it works on go
}

void TParallelDeflate::Begin(TSink sink) {
    Sink = std::move(sink);
    Sizes = {};
    Filling = 0;
    Filled = 0;
    for (TBatch& batch : Batches)
        for (TSlot& slot : batch.Slots)
            slot.In.Clear();
}

void TParallelDeflate::Compress(TSlot& slot, z_stream_s& stream) {
    slot.OutSize = 0;
    const std::size_t size = slot.In.Size();
    slot.Crc = crc32(0, reinterpret_cast<const Bytef*>(slot.In.Data()), static_cast<uInt>(size));
    if (deflateReset(&stream) != Z_OK) return;
    // Room for all of it at once; a sync flush may take a few bytes more than the bound.
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(size)) + 16;
    try {
        if (slot.OutCapacity < bound) {
            slot.Out.reset(new unsigned char[bound]);
            slot.OutCapacity = bound;
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    stream.next_in = reinterpret_cast<const Bytef*>(slot.In.Data());
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = slot.Out.get();
    stream.avail_out = static_cast<uInt>(slot.OutCapacity);
    const int result = deflate(&stream, slot.Last ? Z_FINISH : Z_SYNC_FLUSH);
    slot.OutSize = slot.OutCapacity - stream.avail_out;
    slot.Done =
        slot.Last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
}

void TParallelDeflate::CompressBatch(TBatch& batch) {
    for (std::size_t i = 0; i < batch.Count; ++i)
        batch.Slots[i].Done = false; // a job that never ran is a failure
    platform::RunOnThreads(Threads, batch.Count,
                           [this, &batch](std::size_t i) { Compress(batch.Slots[i], *Streams[i]); });
}

void TParallelDeflate::Emit(TBatch& batch) {
    for (std::size_t i = 0; i < batch.Count; ++i) {
        TSlot& slot = batch.Slots[i];
        if (!slot.Done) Error = NoMemory();
        if (Failed()) return;
        Sizes.Crc = static_cast<std::uint32_t>(
            crc32_combine(Sizes.Crc, slot.Crc, static_cast<z_off_t>(slot.In.Size())));
        Sizes.Size += slot.In.Size();
        Sizes.CompressedSize += slot.OutSize;
        Sink(std::string_view(reinterpret_cast<const char*>(slot.Out.get()), slot.OutSize));
        slot.In.Clear();
    }
    batch.Count = 0;
}

void TParallelDeflate::Collect() {
    if (!Busy) return;
    Worker.Join();
    Busy = false;
    Emit(Batches[1 - Filling]);
}

void TParallelDeflate::Launch() {
    Collect();
    TBatch& batch = Batches[Filling];
    batch.Count = Filled;
    Filling = 1 - Filling;
    Filled = 0;
    if (Failed()) {
        for (TSlot& slot : batch.Slots)
            slot.In.Clear();
        batch.Count = 0;
        return;
    }
    // One thread: all on the writer's; else deflated while the next batch is filled.
    if (Threads > 1 && Worker.Start([this, &batch] { CompressBatch(batch); })) {
        Busy = true;
    } else {
        CompressBatch(batch);
        Emit(batch);
    }
}

void TParallelDeflate::Next() {
    Batches[Filling].Slots[Filled].Last = false;
    if (++Filled == Threads) Launch();
}

TDeflatedSizes TParallelDeflate::Finish() {
    Batches[Filling].Slots[Filled].Last = true;
    ++Filled;
    Collect();
    TBatch& batch = Batches[Filling];
    batch.Count = Filled;
    Filled = 0;
    if (!Failed()) {
        CompressBatch(batch);
        Emit(batch);
    }
    batch.Count = 0;
    return Sizes;
}
