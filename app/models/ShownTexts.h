// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Texts a list shows where they are kept (app/models/TListBoxModel.h), in
// the list's order: a big artist's tracks, read row by row.
#include <cstddef>
#include <string_view>

class TShownTexts {
  public:
    virtual ~TShownTexts() = default;
    virtual std::size_t size() const = 0;
    virtual std::string_view operator[](std::size_t i) const = 0;
};
