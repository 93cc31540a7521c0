// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/Utf8Text.h"

#include "platform/CodePage.h"

#include <cstdint>
#include <cstring>

void AppendUtf8Text(const platform::TCodePage& page, std::string_view stored, std::string& out) {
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
    if ((any & 0x8080808080808080U) == 0) {
        out += stored;
        return;
    }
    if (page.Kind() != platform::TCodePage::kSingleByte) {
        out += platform::AnsiToUtf8(page, stored);
        return;
    }
    // A byte is one character of the Basic Multilingual Plane, at most three
    // bytes of UTF-8: written in place, then cut to size.
    const std::size_t before = out.size();
    out.resize(before + 3 * stored.size());
    char* at = out.data() + before;
    for (std::size_t from = 0; from < stored.size();) {
        if (static_cast<unsigned char>(stored[from]) < 0x80) { // as above: the same byte in UTF-8
            *at++ = stored[from++];
            continue;
        }
        const char32_t code = page.Decode(stored, from);
        if (code < 0x80) {
            *at++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *at++ = static_cast<char>(0xC0 | (code >> 6));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *at++ = static_cast<char>(0xE0 | (code >> 12));
            *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *at++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

bool StoredFromUtf8(const platform::TCodePage& page, std::string_view utf8, std::string& stored) {
    return platform::Utf8ToAnsi(page, utf8, stored);
}
