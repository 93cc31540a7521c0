// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A disc's track list: entry n is the value of the key n, the empty text for
// a slot without a key. Only the slots that have a key are stored, so a
// damaged "numtracks" of 999 over no track keys costs nothing; when every
// slot has one (a normal disc) the names are a plain array and entry n is
// found at once, else by a binary search among the stored slot numbers.
// Each stored name is a place in the file's bytes packed into eight bytes
// (offset from the start, length in the low byte: a value is never longer
// than a 255-character piece), half a string_view: the names are most of
// what the catalogue holds. The storage belongs to the catalogue; lists are
// views and copy freely.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

class TTrackList {
  public:
    TTrackList() = default;
    // `named` holds the names of the slots that have a key, in slot order,
    // packed by Pack against `base`; unless all `count` slots have one
    // (`dense`), their slot numbers follow them, one an entry (such damaged
    // lists are rare: the eight bytes of a pointer to them in every list
    // would cost more).
    TTrackList(const char* base, const std::uint64_t* named, bool dense, std::uint16_t count,
               std::uint16_t namedCount)
        : Base(base), Named(named), Count(count), NamedCount(namedCount), Dense(dense) {}

    static std::uint64_t Pack(const char* base, std::string_view name) {
        return static_cast<std::uint64_t>(name.data() - base) << 8 | static_cast<std::uint64_t>(name.size());
    }

    std::size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    std::string_view operator[](std::size_t slot) const {
        if (Dense) return Unpack(Named[slot]);
        const std::uint64_t* const numbers = Named + NamedCount;
        const std::uint64_t* const end = numbers + NamedCount;
        const std::uint64_t* at = std::lower_bound(numbers, end, static_cast<std::uint64_t>(slot));
        return at != end && *at == slot ? Unpack(Named[at - numbers]) : std::string_view{};
    }

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TTrackList* list, std::size_t slot) : List(list), Slot(slot) {}
        std::string_view operator*() const {
            if (List->Dense) return List->Unpack(List->Named[Slot]);
            if (List->SparseSlotAt(Next, Slot)) return List->Unpack(List->Named[Next]);
            return {};
        }
        const_iterator& operator++() {
            if (!List->Dense && List->SparseSlotAt(Next, Slot)) ++Next;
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
        const TTrackList* List = nullptr;
        std::size_t Slot = 0;
        std::size_t Next = 0; // the first stored slot not passed yet
    };
    using iterator = const_iterator;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count}; }

  private:
    std::string_view Unpack(std::uint64_t packed) const {
        return {Base + (packed >> 8), static_cast<std::size_t>(packed & 0xFF)};
    }

    // Whether the stored name `next` is that of slot `slot` (a sparse list).
    bool SparseSlotAt(std::size_t next, std::size_t slot) const {
        return next < NamedCount && Named[NamedCount + next] == slot;
    }

    const char* Base = nullptr;
    const std::uint64_t* Named = nullptr;
    std::uint16_t Count = 0;
    std::uint16_t NamedCount = 0;
    bool Dense = true;
};
