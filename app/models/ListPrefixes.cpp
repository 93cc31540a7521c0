// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/ListPrefixes.h"

namespace {

// The one character a byte is in `page`, or 0 where it is none alone (a
// lead byte; a byte a multi-byte page may use inside another character).
char16_t CharOfByte(const platform::TCodePage& page, unsigned byte) {
    if (page.Kind() != platform::TCodePage::kSingleByte && byte >= 0x80) return 0;
    const char text = static_cast<char>(byte);
    const std::u16string wide = platform::AnsiToUtf16(page, std::string_view(&text, 1));
    return wide.size() == 1 ? wide[0] : 0;
}

} // namespace

TListPrefixes::TListPrefixes(const platform::TCodePage& page, const std::string& locale)
    : Page(page), Locale(locale), Alone(std::make_unique<std::bitset<(256 << 9)>>()) {
    TCollationKeys keys(locale);
    std::array<char16_t, 256> chars{};
    std::string key;
    for (unsigned byte = 0; byte < 256; ++byte) {
        chars[byte] = CharOfByte(page, byte);
        Weight[byte] = Unknown;
        if (chars[byte] == 0) continue;
        key.clear();
        keys.Append(std::u16string_view(&chars[byte], 1), key);
        const std::size_t level = key.find('\x01');
        if (level == 0) Weight[byte] = Nothing;
        if (level == 1) Weight[byte] = static_cast<unsigned char>(key[0]);
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (Weight[byte] == Unknown) continue;
        Alone->set(byte << 9 | End, keys.WeighedAlone(chars[byte], 0));
        for (unsigned next = 0; next < 256; ++next)
            if (chars[next] != 0) Alone->set(byte << 9 | next, keys.WeighedAlone(chars[byte], chars[next]));
    }
}

std::uint16_t TListPrefixes::FromKey(std::string_view key) {
    // The key's bytes up to the end of its first level, two at most; a
    // shorter one ends in zeros, as the key itself would compare.
    const unsigned first = key.empty() ? 0u : static_cast<unsigned char>(key[0]);
    const unsigned second = first <= 1 || key.size() < 2 ? 0u : static_cast<unsigned char>(key[1]);
    return static_cast<std::uint16_t>(first << 8 | second);
}

TListPrefixes::TReader::TReader(const TListPrefixes& prefixes) : Table(prefixes), Keys(prefixes.Locale) {}

std::uint16_t TListPrefixes::TReader::Of(std::string_view text) {
    unsigned bytes[2] = {0, 0};
    std::size_t found = 0;
    std::size_t at = 0;
    for (; at < text.size() && found < 2; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::uint16_t weight = Table.Weight[byte];
        const std::size_t next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : End;
        if (weight == Unknown || !(*Table.Alone)[static_cast<std::size_t>(byte) << 9 | next]) {
            Key.clear();
            Keys.Append(platform::AnsiToUtf16(Table.Page, text), Key);
            return FromKey(Key);
        }
        if (weight != Nothing) bytes[found++] = weight;
    }
    if (found < 2) bytes[found++] = 1; // the end of the first level
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}
