// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Texts of one buffer (the catalogue's file text), eight bytes each: the
// offset from the buffer's start and the length packed as a disc's track
// list packs a name (db/TTrackList.h), half a string_view. A big artist's
// tracks in list order are kept so, and a list reads them where they are.
#include "app/models/ShownTexts.h"
#include "db/TTrackList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TPackedTexts final : public TShownTexts {
  public:
    explicit TPackedTexts(std::string_view buffer) : Buffer(buffer) {}

    void Reserve(std::size_t count) { Texts.reserve(count); }
    // False, and nothing added, for a text that is not a part of the buffer
    // or longer than a packed length holds.
    bool Add(std::string_view text) {
        if (!Holds(Buffer, text)) return false;
        Texts.push_back(TTrackList::Pack(Buffer.data(), text));
        return true;
    }
    // Whether Add takes `text` for `buffer`.
    static bool Holds(std::string_view buffer, std::string_view text) {
        const auto from = reinterpret_cast<std::uintptr_t>(buffer.data());
        const auto at = reinterpret_cast<std::uintptr_t>(text.data());
        return text.size() <= 0xFF && text.size() <= buffer.size() && at >= from &&
               at - from <= buffer.size() - text.size();
    }

    std::size_t size() const override { return Texts.size(); }
    std::string_view operator[](std::size_t i) const override {
        const std::uint64_t packed = Texts[i];
        return {Buffer.data() + (packed >> 8), static_cast<std::size_t>(packed & 0xFF)};
    }

  private:
    std::string_view Buffer;
    std::vector<std::uint64_t> Texts;
};
