// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/Utf8Text.h"

#include "platform/CodePage.h"

#include <cstdint>
#include <cstring>

void AppendUtf8Text(std::string_view stored, std::string& out) {
    // Most names are plain ASCII, the same bytes in UTF-8: no conversion.
    // Eight bytes are looked at in one go.
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= stored.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, stored.data() + i, 8);
        any |= word;
    }
    for (; i < stored.size(); ++i)
        any |= static_cast<unsigned char>(stored[i]);
    if ((any & 0x8080808080808080U) == 0)
        out += stored;
    else
        out += platform::AnsiToUtf8(stored);
}

bool StoredFromUtf8(std::string_view utf8, std::string& stored) {
    return platform::Utf8ToAnsi(utf8, stored);
}
