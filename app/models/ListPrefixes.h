// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The first two bytes of a text's collation key (app/models/CollationKeys.h),
// cut after the end of its first level: of two texts with different
// prefixes, the one with the smaller comes first in list order
// (app/models/ListOrder.h). A big list is cut into runs by them, and each run
// sorted apart (app/models/PartlySorted.h). Most texts get theirs from a
// table of the code page's characters, without a key: a character weighed
// alone, with at most one byte at the first level, adds just that byte.
#include "app/models/CollationKeys.h"
#include "platform/CodePage.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TListPrefixes {
  public:
    // Throws where the system has no collator for `locale`.
    TListPrefixes(const platform::TCodePage& page, const std::string& locale);

    // The keys for texts the table cannot answer: one a thread.
    class TReader {
      public:
        explicit TReader(const TListPrefixes& prefixes);
        std::uint16_t Of(std::string_view text);

      private:
        const TListPrefixes& Table;
        TCollationKeys Keys;
        std::string Key;
    };

    // From the whole key, for any text.
    static std::uint16_t FromKey(std::string_view key);

  private:
    static constexpr std::uint16_t Nothing = 0x100; // no weight at the first level
    static constexpr std::uint16_t Unknown = 0x101; // the key is needed
    static constexpr std::size_t End = 0x100;       // as the next byte: the text ends

    const platform::TCodePage& Page;
    const std::string Locale;
    std::array<std::uint16_t, 256> Weight{};
    // (byte << 9 | next byte or End): the pair is weighed as its two parts.
    std::unique_ptr<std::bitset<(256 << 9)>> Alone;
};
