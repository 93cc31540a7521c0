// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/TNameIndex.h"

#include <functional>

std::size_t TNameIndex::HashOf(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

std::size_t TNameIndex::SlotOf(std::string_view name, std::size_t hash) const {
    const std::size_t mask = Slots.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot& slot = Slots[at];
        if (slot.Tag == 0) return at;
        if (slot.Tag == tag && std::string_view(slot.Data, slot.Length) == name) return at;
    }
}

void TNameIndex::Reserve(std::size_t count) {
    std::size_t size = 16;
    while (size / 2 < count)
        size *= 2;
    if (size > Slots.size()) Rehash(size);
}

void TNameIndex::Rehash(std::size_t size) {
    std::vector<TSlot> old = std::move(Slots);
    Slots.assign(size, TSlot{});
    const std::size_t mask = Slots.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.Tag == 0) continue;
        // The names are unique: the first free slot from the hash's own is its place.
        const std::size_t hash = HashOf(std::string_view(slot.Data, slot.Length));
        std::size_t at = hash & mask;
        while (Slots[at].Tag != 0)
            at = (at + 1) & mask;
        Slots[at] = slot;
    }
}

std::pair<std::uint32_t, bool> TNameIndex::TryEmplace(std::string_view name, std::size_t hash,
                                                      std::uint32_t value) {
    if ((Count + 1) * 2 > Slots.size()) Grow();
    TSlot& slot = Slots[SlotOf(name, hash)];
    if (slot.Tag != 0) return {slot.Value, false};
    slot = {name.data(), name.size(), value, TagOf(hash)};
    ++Count;
    return {value, true};
}

void TNameIndex::Assign(std::string_view name, std::uint32_t value) {
    if ((Count + 1) * 2 > Slots.size()) Grow();
    const std::size_t hash = HashOf(name);
    TSlot& slot = Slots[SlotOf(name, hash)];
    if (slot.Tag == 0) {
        slot = {name.data(), name.size(), value, TagOf(hash)};
        ++Count;
    } else {
        slot.Value = value;
    }
}

std::optional<std::uint32_t> TNameIndex::Find(std::string_view name) const {
    if (Slots.empty()) return std::nullopt;
    const TSlot& slot = Slots[SlotOf(name, HashOf(name))];
    if (slot.Tag == 0) return std::nullopt;
    return slot.Value;
}
