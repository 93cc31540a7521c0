// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A disc's track list: entry n is the value of the key n, the empty text for
// a slot without a key. Only the slots that have a key are stored, so a
// damaged "numtracks" of 999 over no track keys costs nothing; when every
// slot has one (a normal disc) the names are a plain array and entry n is
// found at once, else by a binary search among the stored slot numbers.
// Each stored name is a place in the file's bytes packed into eight bytes
// (offset from the disc's section header, length in the low byte: a value
// is never longer than a 255-character piece), half a string_view: the
// names are most of what the catalogue holds.
//
// The list is two pointers, so that a disc record stays small: the section's
// header, and the disc's block of eight-byte words in the catalogue's store,
// none for a disc without one. The block opens with a word of counts (slots,
// stored names, those not empty, whether dense), then the packed names, then
// for a sparse list their slot numbers; the disc may keep more after them
// (TCD's values that lie too far from the header for its own fields).
// The storage belongs to the catalogue; lists are views and copy freely.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

struct TCD;
struct TDiscBuilder;

class TTrackList {
  public:
    TTrackList() = default;
    TTrackList(const char* base, const std::uint64_t* block) : Base(base), Block(block) {}

    static std::uint64_t Pack(const char* base, std::string_view name) {
        return name.empty() ? 0
                            : static_cast<std::uint64_t>(name.data() - base) << 8 |
                                  static_cast<std::uint64_t>(name.size());
    }
    // The block's first word.
    static std::uint64_t Counts(std::uint16_t count, std::uint16_t namedCount, std::uint16_t nonEmpty,
                                bool dense) {
        return std::uint64_t{count} | std::uint64_t{namedCount} << 16 | std::uint64_t{nonEmpty} << 32 |
               std::uint64_t{dense} << 48;
    }

    std::size_t size() const { return Block != nullptr ? Block[0] & 0xFFFF : 0; }
    bool empty() const { return size() == 0; }
    // The names that are not the empty text.
    std::size_t NonEmpty() const { return Block != nullptr ? Block[0] >> 32 & 0xFFFF : 0; }
    std::string_view operator[](std::size_t slot) const {
        const std::uint64_t* const named = Block + 1;
        if (Dense()) return Unpack(named[slot]);
        const std::size_t count = NamedCount();
        const std::uint64_t* const numbers = named + count;
        const std::uint64_t* const end = numbers + count;
        const std::uint64_t* at = std::lower_bound(numbers, end, static_cast<std::uint64_t>(slot));
        return at != end && *at == slot ? Unpack(named[at - numbers]) : std::string_view{};
    }

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TTrackList& list, std::size_t slot)
            : Base(list.Base), Block(list.Block), Slot(slot) {}
        std::string_view operator*() const {
            const TTrackList list(Base, Block);
            if (list.Dense()) return list.Unpack(Block[1 + Slot]);
            if (list.SparseSlotAt(Next, Slot)) return list.Unpack(Block[1 + Next]);
            return {};
        }
        const_iterator& operator++() {
            const TTrackList list(Base, Block);
            if (!list.Dense() && list.SparseSlotAt(Next, Slot)) ++Next;
            ++Slot;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return Slot == other.Slot; }

      private:
        // The list's own pointers: a list handed out by value outlives no iterator.
        const char* Base = nullptr;
        const std::uint64_t* Block = nullptr;
        std::size_t Slot = 0;
        std::size_t Next = 0; // the first stored slot not passed yet
    };
    using iterator = const_iterator;

    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

    // Where the list's words start, for a reader that fetches them ahead of
    // their use; none for a disc without any.
    const void* Words() const { return Block; }

  private:
    friend struct TCD;
    friend struct TDiscBuilder;

    std::size_t NamedCount() const { return Block[0] >> 16 & 0xFFFF; }
    bool Dense() const { return (Block[0] >> 48 & 1) != 0; }
    // The words after the list's own, where the disc keeps what else it has.
    const std::uint64_t* After() const {
        if (Block == nullptr) return nullptr;
        return Block + 1 + (Dense() ? NamedCount() : 2 * NamedCount());
    }
    std::string_view Unpack(std::uint64_t packed) const {
        if (packed == 0) return {};
        return {Base + (packed >> 8), static_cast<std::size_t>(packed & 0xFF)};
    }

    // Whether the stored name `next` is that of slot `slot` (a sparse list).
    bool SparseSlotAt(std::size_t next, std::size_t slot) const {
        const std::size_t count = NamedCount();
        return next < count && Block[1 + count + next] == slot;
    }

    const char* Base = nullptr;
    const std::uint64_t* Block = nullptr;
};
