// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Which code page a file's bytes are read in, decided in this order:
//  1. a code page the user chose (--codepage); for 65001 a byte order mark
//     is still honoured as below;
//  2. a byte order mark: UTF-8's is skipped and the file is 65001; a file
//     with UTF-16's (little or big endian) is turned into UTF-8 first and
//     is 65001 too;
//  3. a file that holds bytes of 0x80 and above and is valid UTF-8
//     throughout (platform::DecodeUtf8's rules) is 65001;
//  4. else the ANSI page the text shows clearly (platform/CodePageFromText.h);
//  5. else the system's ANSI code page (platform::SystemCodePage): pure
//     ASCII, or too little text to tell.
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// 0: decide from the file, else one of TCodePage::Numbers.
using TCodePageChoice = unsigned;
inline constexpr TCodePageChoice AutoCodePage = 0;

// What a UTF-16 file held that has no character, replaced by U+FFFD: a
// surrogate without its partner, or an odd last byte.
struct TUtf16Replacement {
    std::size_t At = 0;     // where its U+FFFD stands in the UTF-8 text
    std::size_t FileAt = 0; // where it stood in the file, from its first byte
    bool OddByte = false;
    char16_t Unit = 0; // the surrogate
};

struct TFileText {
    enum TReason : std::uint8_t { kChosen, kByteOrderMark, kUtf8, kText, kSystem };
    const TCodePage* CodePage = nullptr;
    TReason Reason = kChosen;                // which step of the order decided
    std::size_t Skip = 0;                    // bytes of a byte order mark before the text
    std::optional<std::string> Utf8;         // the whole text, when the file was UTF-16
    std::vector<TUtf16Replacement> Replaced; // in text order, when the file was UTF-16
};

// `choice` must be AutoCodePage or a supported number. `threads`: as many
// as FindTextCodePage may use.
TFileText DecideFileText(std::string_view bytes, TCodePageChoice choice, unsigned threads = 1);

// Whether the text is valid UTF-8 and holds a byte of 0x80 or above.
bool IsUtf8WithHighBytes(std::string_view bytes);

// UTF-16 without its byte order mark as UTF-8; a surrogate without its
// partner, and an odd last byte, become U+FFFD, each noted in `replaced`
// when given (FileAt counted from the first byte of `bytes`).
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian,
                        std::vector<TUtf16Replacement>* replaced = nullptr);

} // namespace platform
