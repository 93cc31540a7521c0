// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Names, each with a number, found by their exact bytes. Open addressing
// over one flat array: a large database has a hundred thousand section
// names and tens of thousands of artist names, and a node per name (as a
// std::unordered_map keeps them) made these lookups a fifth of the load.
// The names are views; their bytes must outlive the index.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class TNameIndex {
  public:
    // The number stored with `name`, after storing `value` with it when the
    // name was not there yet; and whether it was new.
    std::pair<std::uint32_t, bool> TryEmplace(std::string_view name, std::uint32_t value) {
        return TryEmplace(name, HashOf(name), value);
    }
    // The same with the name's hash already computed (by HashOf), as the
    // loader's threads do before the names are indexed in file order.
    std::pair<std::uint32_t, bool> TryEmplace(std::string_view name, std::size_t hash, std::uint32_t value);
    // Stores `value` with `name`, over any number stored before.
    void Assign(std::string_view name, std::uint32_t value);
    std::optional<std::uint32_t> Find(std::string_view name) const;
    std::size_t Size() const { return Count; }
    // Room for `count` names without growing on the way.
    void Reserve(std::size_t count);
    static std::size_t HashOf(std::string_view name);

  private:
    struct TSlot {
        const char* Data = nullptr;
        std::size_t Length = 0;
        std::uint32_t Value = 0;
        // Part of the name's hash, never 0 in a used slot (0: free): most
        // slots that hold another name are passed over without reading its bytes.
        std::uint32_t Tag = 0;
    };
    static std::uint32_t TagOf(std::size_t hash) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32) | 1u;
    }
    // The slot of the name of that hash, or the free one where it would go.
    std::size_t SlotOf(std::string_view name, std::size_t hash) const;
    void Grow() { Rehash(Slots.empty() ? 16 : Slots.size() * 2); }
    void Rehash(std::size_t size);

    std::vector<TSlot> Slots; // a power of two in size, at most half used
    std::size_t Count = 0;
};
