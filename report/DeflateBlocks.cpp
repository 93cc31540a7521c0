// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/DeflateBlocks.h"

#include "platform/RunOnThreads.h"

#define ZLIB_CONST // next_in points to bytes zlib only reads
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// zlib's raw deflate with its usual window and memory.
int InitDeflate(z_stream& stream, int level) {
    // A zeroed stream has null zalloc, zfree and opaque, which deflateInit2 reads and takes as a
    // request for zlib's own allocator.
    stream = z_stream{};
    // Negative window bits mean raw deflate: a 32 KB window (2 to the 15th) with no zlib header or
    // checksum trailer.
    return deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
}

} // namespace

std::string DeflateWhole(std::string_view bytes, int level, TDeflatedSizes& sizes) {
    z_stream stream;
    if (InitDeflate(stream, level) != Z_OK) throw std::bad_alloc();
    // The bound is asked for after the init because it depends on the stream's settings; with that
    // much room a single Z_FINISH call completes the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::bad_alloc(); // with the bound's room, only memory fails
    sizes.Crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    sizes.Size = bytes.size();
    sizes.CompressedSize = out.size();
    return out;
}

void TDeflateBlocks::TStreamEnd::operator()(z_stream_s* stream) const {
    deflateEnd(stream);
    delete stream;
}

TDeflateBlocks::TDeflateBlocks(int level, unsigned threads) : Slots(threads < 1 ? 1 : threads) {
    for (TSlot& slot : Slots) {
        // Held by a plain pointer until the init succeeds, so that TStreamEnd, which calls
        // deflateEnd, only ever gets an initialised stream. After a failure the remaining slots
        // have no stream, and Run returns before using them.
        std::unique_ptr<z_stream_s> stream(new z_stream_s);
        if (InitDeflate(*stream, level) != Z_OK) {
            Error = std::make_error_code(std::errc::not_enough_memory);
            return;
        }
        slot.Stream.reset(stream.release());
    }
}

TDeflateBlocks::~TDeflateBlocks() = default;

// An early return leaves Done false, as Run set it, and Run turns that into Error once the jobs
// are over.
void TDeflateBlocks::Compress(TSlot& slot, bool last) {
    z_stream& stream = *slot.Stream;
    const std::size_t size = slot.In.Size();
    slot.Crc = crc32(0, reinterpret_cast<const Bytef*>(slot.In.Data()), static_cast<uInt>(size));
    // Keeps the stream's memory and level but drops its history, so the block cannot refer back to
    // the one this slot deflated before.
    if (deflateReset(&stream) != Z_OK) return;
    // Room for all of it at once; a sync flush may take a few bytes more
    // than the bound. Pages never written are never resident.
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(size)) + 16;
    if (slot.OutCapacity < bound) {
        slot.Out.reset(new (std::nothrow) unsigned char[bound]);
        slot.OutCapacity = slot.Out ? bound : 0;
        if (!slot.Out) return;
    }
    stream.next_in = reinterpret_cast<const Bytef*>(slot.In.Data());
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = slot.Out.get();
    stream.avail_out = static_cast<uInt>(slot.OutCapacity);
    // A sync flush ends on a byte boundary without marking the stream's end, so the next block's
    // output can follow directly; Z_FINISH sets the end mark.
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    slot.OutSize = slot.OutCapacity - stream.avail_out;
    // Output space left over after a sync flush shows that zlib holds nothing back; a full buffer
    // could mean bytes still pending.
    slot.Done =
        last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
}

// With 4 slots and a count of 2, slots 2 and 3 keep what an earlier round left there.
void TDeflateBlocks::Run(std::size_t count, const TFill& fill, bool keepInput) {
    if (Failed()) return;
    for (std::size_t i = 0; i < count; ++i)
        Slots[i].Done = false; // a block whose job never ran is a failure
    platform::RunOnThreads(static_cast<unsigned>(Slots.size()), count, [&](std::size_t i) {
        TSlot& slot = Slots[i];
        if (!keepInput) slot.In.Clear();
        Compress(slot, fill(i, slot.In));
    });
    for (std::size_t i = 0; i < count; ++i)
        if (!Slots[i].Done) Error = std::make_error_code(std::errc::not_enough_memory);
}

// The view points into the slot's buffer, which the next Run overwrites.
std::string_view TDeflateBlocks::Output(std::size_t index) const {
    const TSlot& slot = Slots[index];
    return std::string_view(reinterpret_cast<const char*>(slot.Out.get()), slot.OutSize);
}

// Combining CRCs depends on order and on the second part's length: add each block once, in stream
// order, while its input is still in the slot.
void TDeflateBlocks::AddTo(std::size_t index, TDeflatedSizes& sizes) const {
    const TSlot& slot = Slots[index];
    sizes.Crc =
        static_cast<std::uint32_t>(crc32_combine(sizes.Crc, slot.Crc, static_cast<z_off_t>(slot.In.Size())));
    sizes.Size += slot.In.Size();
    sizes.CompressedSize += slot.OutSize;
}
