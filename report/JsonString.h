// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// UTF-8 text as a JSON string, appended to a buffer: printable ASCII and
// well-formed characters beyond it as they are (their own JSON text), the
// rest escaped by the JSON library, anything not UTF-8 replaced by U+FFFD. One object serves all the strings
// of an export, so that no string allocates.
#include <memory>
#include <string>
#include <string_view>

class TJsonString {
  public:
    TJsonString();
    ~TJsonString();
    TJsonString(const TJsonString&) = delete;
    TJsonString& operator=(const TJsonString&) = delete;

    void Append(std::string_view utf8, std::string& out);

  private:
    struct TLibrary;
    std::unique_ptr<TLibrary> Library;
};
