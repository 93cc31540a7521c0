// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// One section of an INI file: its name and its lines, sorted by the
// case-insensitive line comparison, lines equal under it stored once (the
// first one read stays).
#include "platform/CodePage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class TSections {
  public:
    std::vector<std::string_view> Lines; // views into the file's bytes, held by the TIni
    std::string_view Name;

    explicit TSections(std::string_view name) : Name(name) {}

    // The value of the first line, in list order, that is the key followed by
    // "=". Not to be called from two threads at once on one section: the
    // first call on a large section builds its key index.
    std::optional<std::string_view> Find(std::string_view key) const;

    // Sorts and collapses the lines handed over while reading, lower-cased in
    // the file's code page; called once when the section is complete.
    void Finish(const platform::TCodePage& page);

  private:
    // Sections of a normal database hold a dozen lines; a damaged file can put
    // millions into one, where a scan per key read would be quadratic. Key =
    // text before the first "=" of a line, value = first line in list order
    // with that key. Built on the first lookup that needs it: a section that
    // is never looked up (the loader reads its keys in one pass) costs nothing.
    // Held by pointer: a hundred thousand small sections carry no empty map.
    using TKeyIndex = std::unordered_map<std::string_view, std::uint32_t>;
    const TKeyIndex& KeyIndex() const;
    mutable std::unique_ptr<TKeyIndex> Index;
};
