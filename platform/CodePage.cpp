// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CodePage.h"

#include "platform/CaseMapping.h"
#include "platform/codepages/CodePageData.h"

#include <cstring>

namespace platform {
namespace {

constexpr char32_t Rejected = 0xFFFD;
constexpr std::uint16_t NoEncoding = 0xFFFF; // no page has 0xFF as a lead byte

std::size_t Utf8Length(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

const codepages::TSingleByteData* SingleByteData(unsigned number) {
    for (const codepages::TSingleByteData* data :
         {&codepages::Cp874, &codepages::Cp1250, &codepages::Cp1251, &codepages::Cp1252, &codepages::Cp1253,
          &codepages::Cp1254, &codepages::Cp1255, &codepages::Cp1256, &codepages::Cp1257, &codepages::Cp1258})
        if (data->Number == number) return data;
    return nullptr;
}

const codepages::TDoubleByteData* DoubleByteData(unsigned number) {
    for (const codepages::TDoubleByteData* data :
         {&codepages::Cp932, &codepages::Cp936, &codepages::Cp949, &codepages::Cp950})
        if (data->Number == number) return data;
    return nullptr;
}

} // namespace

// One object per code page, made when first asked for; each is a few
// hundred kilobytes of tables that most runs never need.
const TCodePage* TCodePage::Find(unsigned number) {
    switch (number) {
#define TUNEFOLIO_PAGE(N)                                                                                    \
    case N: {                                                                                                \
        static const TCodePage page(N);                                                                      \
        return &page;                                                                                        \
    }
        TUNEFOLIO_PAGE(874)
        TUNEFOLIO_PAGE(1250)
        TUNEFOLIO_PAGE(1251)
        TUNEFOLIO_PAGE(1252)
        TUNEFOLIO_PAGE(1253)
        TUNEFOLIO_PAGE(1254)
        TUNEFOLIO_PAGE(1255)
        TUNEFOLIO_PAGE(1256)
        TUNEFOLIO_PAGE(1257)
        TUNEFOLIO_PAGE(1258)
        TUNEFOLIO_PAGE(932)
        TUNEFOLIO_PAGE(936)
        TUNEFOLIO_PAGE(949)
        TUNEFOLIO_PAGE(950)
        TUNEFOLIO_PAGE(65001)
#undef TUNEFOLIO_PAGE
    default:
        return nullptr;
    }
}

const TCodePage& TCodePage::Windows1252() {
    static const TCodePage& page = *Find(1252);
    return page;
}

TCodePage::TCodePage(unsigned number) : Id(number) {
    if (number == 65001) {
        Type = kUtf8;
        for (unsigned b = 0; b < 0x80; ++b)
            Single[b] = static_cast<char16_t>(b);
    } else if (const auto* single = SingleByteData(number)) {
        Type = kSingleByte;
        std::memcpy(Single.data(), single->Decode, sizeof single->Decode);
        BuildEncoding();
        for (std::size_t i = 0; i < single->OverrideCount; ++i)
            if (single->Overrides[i].Unicode != 0)
                Encoding[single->Overrides[i].Unicode] =
                    single->Overrides[i].Bytes == 0 ? NoEncoding : single->Overrides[i].Bytes;
    } else if (const auto* pairs = DoubleByteData(number)) {
        Type = kDoubleByte;
        std::memcpy(Single.data(), pairs->Single, sizeof(char16_t) * 256);
        std::memcpy(Lead.data(), pairs->LeadRows, 256);
        Rows = pairs->Rows;
        for (const std::uint8_t row : Lead)
            if (row > RowCount) RowCount = row;
        BuildEncoding();
        for (std::size_t i = 0; i < pairs->OverrideCount; ++i)
            Encoding[pairs->Overrides[i].Unicode] =
                pairs->Overrides[i].Bytes == 0 ? NoEncoding : pairs->Overrides[i].Bytes;
    }
    BuildLowerCase();
}

void TCodePage::BuildEncoding() {
    // The first byte sequence that decodes to a character is its encoding;
    // the generated overrides give Windows' choice where that is another.
    Encoding.assign(0x10000, NoEncoding);
    for (unsigned b = 0; b < 256; ++b)
        if (Lead[b] == 0 && Single[b] != Rejected && Encoding[Single[b]] == NoEncoding)
            Encoding[Single[b]] = static_cast<std::uint16_t>(b);
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (Lead[lead] == 0) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char16_t character = Rows[Lead[lead] - 1][trail];
            if (character != Rejected && Encoding[character] == NoEncoding)
                Encoding[character] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
}

char32_t TCodePage::DecodeSequence(std::uint16_t sequence) const {
    if (sequence > 0xFF) return Rows[Lead[sequence >> 8] - 1][sequence & 0xFF];
    return Single[sequence];
}

void TCodePage::BuildLowerCase() {
    // A character's lower-case form replaces it only when it takes as many
    // bytes: a single byte stays a single byte, a pair a pair.
    for (unsigned b = 0; b < 256; ++b) {
        ByteLower[b] = static_cast<unsigned char>(b);
        if (Type == kUtf8 && b >= 0x80) continue;
        if (Lead[b] != 0 || Single[b] == Rejected) continue;
        const char32_t lower = WindowsLower(Single[b]);
        if (lower == Single[b] || lower > 0xFFFF) continue;
        const std::uint16_t bytes = Type == kUtf8 ? static_cast<std::uint16_t>(lower) : Encoding[lower];
        if (bytes <= 0xFF) ByteLower[b] = static_cast<unsigned char>(bytes);
    }
    if (Type != kDoubleByte) return;
    PairLower.resize(RowCount * 256);
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (Lead[lead] == 0) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const auto pair = static_cast<std::uint16_t>(lead << 8 | trail);
            std::uint16_t& lowered = PairLower[(Lead[lead] - 1u) * 256u + trail];
            lowered = pair;
            const char32_t character = DecodeSequence(pair);
            if (character == Rejected) continue;
            const char32_t lower = WindowsLower(character);
            if (lower == character || lower > 0xFFFF) continue;
            const std::uint16_t bytes = Encoding[lower];
            if (bytes != NoEncoding && bytes > 0xFF) lowered = bytes;
        }
    }
}

std::size_t TCodePage::CharLength(std::string_view text, std::size_t at) const {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80 || Type == kSingleByte) return 1;
    if (Type == kDoubleByte) return Lead[byte] != 0 && at + 1 < text.size() ? 2 : 1;
    char32_t character = 0;
    std::size_t length = 1;
    return DecodeUtf8(text, at, character, length) ? length : 1;
}

bool TCodePage::IsCharStart(std::string_view text, std::size_t at) const {
    if (Type == kSingleByte || at == 0) return true;
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t from = 0;
    if (Type == kUtf8) {
        // Only a continuation byte continues a sequence, and a sequence is at
        // most four bytes: its first byte lies within the three before `at`.
        std::size_t back = 0;
        while (back < 4 && back <= at && (byteAt(at - back) & 0xC0) == 0x80)
            ++back;
        if (back == 4 || back > at) return true;
        from = at - back;
    } else {
        // Any byte may be a trail byte, but a byte that cannot lead ends a
        // character: from there, the lead-capable bytes pair up.
        std::size_t run = 0;
        while (run < at && Lead[byteAt(at - 1 - run)] != 0)
            ++run;
        return run % 2 == 0;
    }
    while (from < at)
        from += CharLength(text, from);
    return from == at;
}

char32_t TCodePage::Decode(std::string_view text, std::size_t& at) const {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (Type == kSingleByte) {
        ++at;
        return Single[byte];
    }
    if (byte < 0x80) {
        ++at;
        return byte;
    }
    if (Type == kDoubleByte) {
        if (Lead[byte] == 0) {
            ++at;
            return Single[byte];
        }
        if (at + 1 >= text.size()) {
            ++at;
            return Rejected; // a lead byte without its trail byte
        }
        const auto trail = static_cast<unsigned char>(text[at + 1]);
        at += 2;
        return Rows[Lead[byte] - 1][trail];
    }
    char32_t character = 0;
    std::size_t length = 1;
    if (!DecodeUtf8(text, at, character, length)) {
        ++at;
        return Rejected;
    }
    at += length;
    return character;
}

bool TCodePage::Encode(char32_t character, std::string& out) const {
    if (Type == kUtf8) {
        if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return false;
        AppendUtf8(out, character);
        return true;
    }
    if (character > 0xFFFF) return false;
    const std::uint16_t bytes = Encoding[character];
    if (bytes == NoEncoding) return false;
    if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
    out += static_cast<char>(bytes & 0xFF);
    return true;
}

std::size_t TCodePage::LowerCharacter(const char* from, std::size_t remaining, char* to) const {
    const auto byte = static_cast<unsigned char>(from[0]);
    if (Type == kSingleByte || byte < 0x80) {
        to[0] = static_cast<char>(ByteLower[byte]);
        return 1;
    }
    if (Type == kDoubleByte) {
        if (Lead[byte] == 0 || remaining < 2) {
            to[0] = static_cast<char>(ByteLower[byte]);
            return 1;
        }
        const std::uint16_t lowered =
            PairLower[(Lead[byte] - 1u) * 256u + static_cast<unsigned char>(from[1])];
        to[0] = static_cast<char>(lowered >> 8);
        to[1] = static_cast<char>(lowered & 0xFF);
        return 2;
    }
    char32_t character = 0;
    std::size_t length = 1;
    if (!DecodeUtf8({from, remaining}, 0, character, length)) {
        to[0] = from[0];
        return 1;
    }
    const char32_t lower = WindowsLower(character);
    if (lower == character || Utf8Length(lower) != length) {
        if (to != from) std::memcpy(to, from, length);
        return length;
    }
    std::string bytes;
    AppendUtf8(bytes, lower);
    std::memcpy(to, bytes.data(), length);
    return length;
}

void TCodePage::LowerCopy(const char* from, std::size_t length, char* to) const {
    std::size_t i = 0;
    while (i < length) {
        const auto byte = static_cast<unsigned char>(from[i]);
        if (byte < 0x80) {
            to[i] = static_cast<char>(ByteLower[byte]);
            ++i;
        } else {
            i += LowerCharacter(from + i, length - i, to + i);
        }
    }
}

} // namespace platform
