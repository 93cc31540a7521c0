// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// An artist's discs in file order. Two sections of one name are two discs
// with the same values (both read from the first of them), so they share one
// record: the list holds record numbers, four bytes a disc, and a file of a
// million repeated headers costs four megabytes, not eighty. The records
// stand in blocks of RecordBlockSize, as the load's threads wrote them, and
// the list finds record i in the table of those blocks.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>

inline constexpr unsigned RecordBlockShift = 10;
inline constexpr std::size_t RecordBlockSize = std::size_t{1} << RecordBlockShift;

template <class TRecord> class TDiscList {
  public:
    using TBlocks = const TRecord* const*;

    TDiscList() = default;
    TDiscList(const std::uint32_t* ids, std::size_t count, TBlocks records)
        : Ids(ids), Count(count), Records(records) {}

    std::size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    const TRecord& operator[](std::size_t i) const { return RecordOf(Records, Ids[i]); }
    const TRecord& at(std::size_t i) const {
        if (i >= Count) throw std::out_of_range("TDiscList::at");
        return (*this)[i];
    }
    const TRecord& front() const { return (*this)[0]; }
    const TRecord& back() const { return (*this)[Count - 1]; }

    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const TRecord*;
        using reference = const TRecord&;

        const_iterator() = default;
        const_iterator(const std::uint32_t* id, TBlocks records) : Id(id), Records(records) {}
        const TRecord& operator*() const { return RecordOf(Records, *Id); }
        const TRecord* operator->() const { return &RecordOf(Records, *Id); }
        const TRecord& operator[](difference_type n) const { return RecordOf(Records, Id[n]); }
        const_iterator& operator++() { return ++Id, *this; }
        const_iterator operator++(int) { return {Id++, Records}; }
        const_iterator& operator--() { return --Id, *this; }
        const_iterator operator--(int) { return {Id--, Records}; }
        const_iterator& operator+=(difference_type n) { return Id += n, *this; }
        const_iterator& operator-=(difference_type n) { return Id -= n, *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) { return a.Id - b.Id; }
        friend bool operator==(const_iterator a, const_iterator b) { return a.Id == b.Id; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.Id <=> b.Id; }

      private:
        const std::uint32_t* Id = nullptr;
        TBlocks Records = nullptr;
    };
    using iterator = const_iterator;

    const_iterator begin() const { return {Ids, Records}; }
    const_iterator end() const { return {Ids + Count, Records}; }

  private:
    static const TRecord& RecordOf(TBlocks records, std::uint32_t id) {
        return records[id >> RecordBlockShift][id & (RecordBlockSize - 1)];
    }

    const std::uint32_t* Ids = nullptr;
    std::size_t Count = 0;
    TBlocks Records = nullptr;
};
