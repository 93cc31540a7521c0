// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The code page in use: the ANSI code page in which a database was written,
// with Windows' own tables (platform/codepages/), the same on every system.
//  - Characters: single-byte pages one byte each; double-byte pages a lead
//    byte and the byte after it (a lead byte at the end of a text alone);
//    65001 a UTF-8 sequence, each byte of an invalid one a character alone.
//  - Decoding as MultiByteToWideChar with MB_ERR_INVALID_CHARS, a character
//    it rejects giving U+FFFD; encoding as WideCharToMultiByte with
//    WC_NO_BEST_FIT_CHARS, "?" for a character the page cannot hold.
//  - Lower-casing character by character: the Windows lower-case form
//    (platform/CaseMapping.h) replaces a character when it encodes to as
//    many bytes; otherwise, and for invalid characters, the bytes stay. So
//    lower-casing never changes a text's length.
#include "platform/Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TCodePage {
  public:
    enum TKind : std::uint8_t { kSingleByte, kDoubleByte, kUtf8 };

    // Every code page a database can be read in, in the order the usage lists them.
    static constexpr std::array<unsigned, 15> Numbers = {874,  1250, 1251, 1252, 1253, 1254, 1255, 1256,
                                                         1257, 1258, 932,  936,  949,  950,  65001};

    // The code page of that number; null when it is not one of Numbers.
    static const TCodePage* Find(unsigned number);
    static const TCodePage& Windows1252();

    TCodePage(const TCodePage&) = delete;
    TCodePage& operator=(const TCodePage&) = delete;

    unsigned Number() const { return Id; }
    TKind Kind() const { return Type; }

    // The lower-case table of a single-byte page, byte by byte; null for the
    // others, where a byte's lower-case form depends on its neighbours.
    const std::array<unsigned char, 256>* ByteLowerTable() const {
        return Type == kSingleByte ? &ByteLower : nullptr;
    }

    // The lower-case table of the bytes below 0x80, which are characters of
    // their own in every page (above 0x80 only valid for single-byte pages).
    const std::array<unsigned char, 256>& AsciiLowerTable() const { return ByteLower; }

    // Bytes of the character that starts at `at` (at < text.size()).
    std::size_t CharLength(std::string_view text, std::size_t at) const;
    // Whether a character starts at `at`, counting characters from the front.
    bool IsCharStart(std::string_view text, std::size_t at) const;

    // The character at `at`, U+FFFD when the page rejects it; `at` moves past it.
    char32_t Decode(std::string_view text, std::size_t& at) const;
    // Appends the bytes of `character`; false (nothing appended) when the
    // page has no exact form for it.
    bool Encode(char32_t character, std::string& out) const;

    // Writes the lower-case form of the `length` bytes at `from` to `to`,
    // which is `from` itself or `length` bytes that do not overlap it.
    void LowerCopy(const char* from, std::size_t length, char* to) const;
    // Lower-cases the character at `from` (of `remaining` bytes) into `to`;
    // gives the number of bytes, the same in and out.
    std::size_t LowerCharacter(const char* from, std::size_t remaining, char* to) const;

  private:
    explicit TCodePage(unsigned number);
    void BuildEncoding();
    void BuildLowerCase();
    char32_t DecodeSequence(std::uint16_t sequence) const;

    unsigned Id = 0;
    TKind Type = kSingleByte;
    std::array<unsigned char, 256> ByteLower{};
    std::array<char16_t, 256> Single{};   // a byte that is a character alone
    std::array<std::uint8_t, 256> Lead{}; // double-byte: 0, or the lead byte's row + 1
    const char16_t (*Rows)[256] = nullptr;
    std::size_t RowCount = 0;
    std::vector<std::uint16_t> PairLower; // double-byte: row * 256 + trail -> lower-case pair
    std::vector<std::uint16_t> Encoding;  // Unicode (BMP) -> bytes, NoEncoding when none
};

// The code page of the system: on Windows GetACP(); elsewhere the code page
// Windows gives the locale of LC_ALL, LC_CTYPE or LANG (the first set and
// not empty), 1252 for any locale without one of its own.
const TCodePage& SystemCodePage();
// The same for a locale name such as "ru_RU.UTF-8" or "sr@latin".
unsigned CodePageOfLocale(std::string_view locale);

// A --codepage value: "auto" gives 0, a number of TCodePage::Numbers itself;
// anything else nothing.
std::optional<unsigned> ParseCodePageChoice(std::string_view text);
// "auto, 874, 1250, ..., 65001", for a usage message.
std::string AcceptedCodePages();

// The stored bytes as UTF-8, rejected characters as U+FFFD.
std::string AnsiToUtf8(const TCodePage& page, std::string_view ansi);
// The stored bytes as UTF-16.
std::u16string AnsiToUtf16(const TCodePage& page, std::string_view ansi);

// UTF-8 into the page, "?" for each character it cannot hold. Returns false
// when the text is not valid UTF-8 (each invalid byte then gives "?" too).
bool Utf8ToAnsi(const TCodePage& page, std::string_view utf8, std::string& ansi);
// UTF-16 into the page, "?" for each character it cannot hold and for a
// surrogate without its partner.
std::string Utf16ToAnsi(const TCodePage& page, std::u16string_view utf16);

} // namespace platform
