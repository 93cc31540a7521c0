// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CompareText.h"

#include <algorithm>

namespace platform {
namespace {

int CompareSingleByte(const std::array<unsigned char, 256>& table, std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int x = table[static_cast<unsigned char>(a[i])];
        const int y = table[static_cast<unsigned char>(b[i])];
        if (x != y) return x - y;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The lower-cased bytes of a text, one character at a time, so that a
// comparison stops at the first difference without lower-casing the rest.
class TLoweredBytes {
  public:
    TLoweredBytes(const TCodePage& page, std::string_view text) : Page(page), Text(text) {}

    bool Next(unsigned char& byte) {
        if (Ready == Used) {
            if (At == Text.size()) return false;
            Ready = Page.LowerCharacter(Text.data() + At, Text.size() - At, Character);
            At += Ready;
            Used = 0;
        }
        byte = static_cast<unsigned char>(Character[Used++]);
        return true;
    }

  private:
    const TCodePage& Page;
    std::string_view Text;
    std::size_t At = 0;
    char Character[4] = {};
    std::size_t Ready = 0;
    std::size_t Used = 0;
};

} // namespace

int CompareIgnoreCase(const TCodePage& page, std::string_view a, std::string_view b) {
    if (const auto* table = page.ByteLowerTable()) return CompareSingleByte(*table, a, b);
    // ASCII is a character of its own in every page and lower-cases alone:
    // up to the first byte of 0x80 or above no character needs decoding.
    const auto& ascii = page.AsciiLowerTable();
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t start = 0;
    for (; start < common; ++start) {
        const auto x = static_cast<unsigned char>(a[start]);
        const auto y = static_cast<unsigned char>(b[start]);
        if ((x | y) >= 0x80) break;
        if (ascii[x] != ascii[y]) return ascii[x] - ascii[y];
    }
    if (start == common) {
        if (a.size() == b.size()) return 0;
        return a.size() < b.size() ? -1 : 1;
    }
    TLoweredBytes x(page, a.substr(start));
    TLoweredBytes y(page, b.substr(start));
    for (;;) {
        unsigned char p = 0;
        unsigned char q = 0;
        const bool more = x.Next(p);
        const bool moreB = y.Next(q);
        if (!more || !moreB) return more == moreB ? 0 : more ? 1 : -1;
        if (p != q) return p - q;
    }
}

} // namespace platform
