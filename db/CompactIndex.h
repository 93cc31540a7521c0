// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The load's lookups by name: which record first had a section name, which
// artist a name is. Eight bytes a slot (the number stored and 32 bits of the
// name's hash), the name itself read back from what the number stands for,
// so that an index of a million names is a few megabytes; sized for the
// names expected, so that it grows (by doubling, from the hashes it holds,
// never reading a name again) only when there are more.
#include "platform/LargeMemory.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Asks for the cache line at `at` to be loaded, for a read a little later;
// never faults, whatever the address.
inline void PrefetchLine(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

class TCompactIndex {
  public:
    // 32 bits of the name's hash, never 0 (0 marks a free slot).
    // Made here, not by std::hash: a section's name is a few bytes, hashed
    // once for each of a million sections, and a call of the library's
    // general hash for each cost more than the words multiplied in here.
    static std::uint32_t HashOf(std::string_view name) {
        const char* data = name.data();
        std::size_t size = name.size();
        std::uint64_t hash = 0x9E3779B97F4A7C15u ^ size;
        const auto mix = [&hash](std::uint64_t word) {
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
            hash ^= hash >> 32;
        };
        if (size >= 8) {
            for (; size > 8; data += 8, size -= 8)
                mix(Word(data, 8));
            // The last eight bytes, over some that were mixed already.
            mix(Word(data + size - 8, 8));
        } else if (size >= 4) {
            mix(Word(data, 4) << 32 | Word(data + size - 4, 4));
        } else if (size > 0) {
            mix(Word(data, 1) << 16 | Word(data + size / 2, 1) << 8 | Word(data + size - 1, 1));
        }
        hash *= 0xC4CEB9FE1A85EC53u;
        return static_cast<std::uint32_t>(hash ^ hash >> 32) | 1u;
    }

    // Room for `expected` names before it grows. Throws std::bad_alloc.
    explicit TCompactIndex(std::size_t expected) : Slots(expected / 3 * 4 + 16) {}

    // The number stored with the name (of that hash), after storing `value`
    // with it when the name was not there yet; and whether it was new.
    // nameOf(number) gives back the name stored with a number.
    template <class TNameOf>
    std::pair<std::uint32_t, bool> TryEmplace(std::string_view name, std::uint32_t hash, std::uint32_t value,
                                              const TNameOf& nameOf) {
        if ((Count + 1) * 4 > Slots.size() * 3) Grow();
        const std::size_t size = Slots.size();
        TSlot* const slots = Slots.data();
        for (std::size_t at = Home(hash, size);; at = at + 1 == size ? 0 : at + 1) {
            TSlot& slot = slots[at];
            if (slot.Hash == 0) {
                slot = {value, hash};
                ++Count;
                return {value, true};
            }
            if (slot.Hash == hash && nameOf(slot.Value) == name) return {slot.Value, false};
        }
    }
    std::size_t Size() const { return Count; }

    // Starts loading the slot where a name of this hash is looked for first,
    // so that a TryEmplace a little later finds it in the cache: a table of
    // a million names is many megabytes, each lookup a miss otherwise.
    void Prefetch(std::uint32_t hash) const { PrefetchLine(Slots.data() + Home(hash, Slots.size())); }
    // The number stored in that first slot when it holds a name of this
    // hash: for asking early for what nameOf will read.
    std::optional<std::uint32_t> PeekFirst(std::uint32_t hash) const {
        const TSlot& slot = Slots.data()[Home(hash, Slots.size())];
        if (slot.Hash != hash) return std::nullopt;
        return slot.Value;
    }

  private:
    // The `count` bytes at `data` (at most 8) as a number.
    static std::uint64_t Word(const char* data, std::size_t count) {
        std::uint64_t word = 0;
        std::memcpy(&word, data, count);
        return word;
    }

    struct TSlot {
        std::uint32_t Value = 0;
        std::uint32_t Hash = 0;
    };
    // A multiplication spreads the hash over any size, not only powers of two.
    static std::size_t Home(std::uint32_t hash, std::size_t size) {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(hash) * size >> 32);
    }
    void Grow() {
        TTable old(Slots.size() * 2);
        old.swap(Slots);
        const std::size_t size = Slots.size();
        for (std::size_t i = 0; i < old.size(); ++i) {
            const TSlot& slot = old.data()[i];
            if (slot.Hash == 0) continue;
            std::size_t at = Home(slot.Hash, size);
            while (Slots.data()[at].Hash != 0)
                at = at + 1 == size ? 0 : at + 1;
            Slots.data()[at] = slot;
        }
    }

    // The slots, zero (free) until written.
    class TTable {
      public:
        explicit TTable(std::size_t size) : Size(size) {
            if (size > SIZE_MAX / sizeof(TSlot)) throw std::bad_alloc();
            Data = static_cast<TSlot*>(platform::AllocateZeroed(size * sizeof(TSlot)));
            if (Data == nullptr) throw std::bad_alloc();
        }
        ~TTable() { platform::FreeZeroed(Data, Size * sizeof(TSlot)); }
        TTable(const TTable&) = delete;
        TTable& operator=(const TTable&) = delete;
        void swap(TTable& other) noexcept {
            std::swap(Data, other.Data);
            std::swap(Size, other.Size);
        }
        TSlot* data() const { return Data; }
        std::size_t size() const { return Size; }

      private:
        TSlot* Data = nullptr;
        std::size_t Size = 0;
    };

    TTable Slots;
    std::size_t Count = 0;
};
