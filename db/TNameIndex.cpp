#include "db/TNameIndex.h"

#include <functional>

std::size_t TNameIndex::SlotOf(std::string_view name) const {
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
        const TSlot& slot = Slots[at];
        if (!slot.Used || std::string_view(slot.Data, slot.Length) == name) return at;
    }
}

void TNameIndex::Grow() {
    std::vector<TSlot> old = std::move(Slots);
    Slots.assign(old.empty() ? 16 : old.size() * 2, TSlot{});
    for (const TSlot& slot : old)
        if (slot.Used) Slots[SlotOf(std::string_view(slot.Data, slot.Length))] = slot;
}

std::pair<std::uint32_t, bool> TNameIndex::TryEmplace(std::string_view name, std::uint32_t value) {
    if ((Count + 1) * 2 > Slots.size()) Grow();
    TSlot& slot = Slots[SlotOf(name)];
    if (slot.Used) return {slot.Value, false};
    slot = {name.data(), name.size(), value, true};
    ++Count;
    return {value, true};
}

void TNameIndex::Assign(std::string_view name, std::uint32_t value) {
    const auto [stored, isNew] = TryEmplace(name, value);
    if (!isNew && stored != value) Slots[SlotOf(name)].Value = value;
}

std::optional<std::uint32_t> TNameIndex::Find(std::string_view name) const {
    if (Slots.empty()) return std::nullopt;
    const TSlot& slot = Slots[SlotOf(name)];
    if (!slot.Used) return std::nullopt;
    return slot.Value;
}
