// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CodePage.h"

namespace platform {
namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void AppendUtf16(std::u16string& out, char32_t character) {
    if (character < 0x10000) {
        out += static_cast<char16_t>(character);
    } else {
        character -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (character >> 10));
        out += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
    }
}

void EncodeOrQuestionMark(const TCodePage& page, char32_t character, std::string& out) {
    if (!page.Encode(character, out)) out += '?';
}

} // namespace

std::string AnsiToUtf8(const TCodePage& page, std::string_view ansi) {
    if (IsAscii(ansi)) return std::string(ansi);
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 2);
    for (std::size_t at = 0; at < ansi.size();)
        AppendUtf8(out, page.Decode(ansi, at));
    return out;
}

std::u16string AnsiToUtf16(const TCodePage& page, std::string_view ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    for (std::size_t at = 0; at < ansi.size();)
        AppendUtf16(out, page.Decode(ansi, at));
    return out;
}

bool Utf8ToAnsi(const TCodePage& page, std::string_view utf8, std::string& ansi) {
    ansi.clear();
    ansi.reserve(utf8.size());
    bool valid = true;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t character = 0;
        std::size_t length = 1;
        if (!DecodeUtf8(utf8, at, character, length)) {
            valid = false;
            ansi += '?';
            ++at;
            continue;
        }
        EncodeOrQuestionMark(page, character, ansi);
        at += length;
    }
    return valid;
}

std::string Utf16ToAnsi(const TCodePage& page, std::u16string_view utf16) {
    std::string ansi;
    ansi.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            const char32_t character = 0x10000 + ((unit - 0xD800u) << 10) + (utf16[i + 1] - 0xDC00u);
            EncodeOrQuestionMark(page, character, ansi);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            ansi += '?';
        } else {
            EncodeOrQuestionMark(page, unit, ansi);
        }
    }
    return ansi;
}

} // namespace platform
