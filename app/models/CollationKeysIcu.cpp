// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The keys from ICU, with the settings Qt's own collator gives it for a
// case-insensitive comparison: normalisation on, secondary strength (accents
// count, letter case does not), no numeric order, punctuation not ignored.
#include "app/models/CollationKeys.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>

struct TCollationKeys::TSystem {
    UCollator* Collator = nullptr;
    // The sequences ICU weighs as one, asked for once: their first two code
    // units, and the code units that begin a listed range of them.
    bool Listed = false;
    std::unordered_set<std::uint32_t> JoinedPairs;
    std::unordered_set<char16_t> Joined;
};

namespace {

void Set(UCollator* collator, UColAttribute attribute, UColAttributeValue value) {
    UErrorCode status = U_ZERO_ERROR;
    ucol_setAttribute(collator, attribute, value, &status);
}

} // namespace

TCollationKeys::TCollationKeys(const std::string& locale) : System(std::make_unique<TSystem>()) {
    std::string name = locale;
    std::replace(name.begin(), name.end(), '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    System->Collator = ucol_open(name.c_str(), &status);
    if (U_FAILURE(status) || System->Collator == nullptr)
        throw std::runtime_error("no collator for the locale " + locale);
    Set(System->Collator, UCOL_NORMALIZATION_MODE, UCOL_ON);
    Set(System->Collator, UCOL_STRENGTH, UCOL_SECONDARY);
    Set(System->Collator, UCOL_NUMERIC_COLLATION, UCOL_OFF);
    Set(System->Collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE);
}

TCollationKeys::~TCollationKeys() {
    if (System->Collator != nullptr) ucol_close(System->Collator);
}

void TCollationKeys::Append(std::u16string_view text, std::string& out) {
    static_assert(sizeof(UChar) == sizeof(char16_t));
    const auto* const data = reinterpret_cast<const UChar*>(text.data());
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    const std::size_t at = out.size();
    // Most keys fit in a little more than the text; ICU says how much a
    // longer one needs, and its length counts the ending zero.
    std::size_t room = 16 + text.size() + text.size() / 2;
    for (;;) {
        out.resize(at + room);
        const std::int32_t size =
            ucol_getSortKey(System->Collator, data, length, reinterpret_cast<std::uint8_t*>(out.data() + at),
                            static_cast<std::int32_t>(std::min<std::size_t>(room, INT32_MAX)));
        if (size <= 0) { // not expected of ICU; an empty key still sorts first
            out.resize(at);
            out.push_back('\0');
            return;
        }
        if (static_cast<std::size_t>(size) <= room) {
            out.resize(at + static_cast<std::size_t>(size));
            return;
        }
        room = static_cast<std::size_t>(size);
    }
}

bool TCollationKeys::WeighedAlone(char16_t c, char16_t next) {
    TSystem& system = *System;
    if (!system.Listed) {
        system.Listed = true;
        UErrorCode status = U_ZERO_ERROR;
        USet* const joined = uset_openEmpty();
        // The contractions and, as strings of their own, the characters whose
        // weights depend on the one before them.
        ucol_getContractionsAndExpansions(system.Collator, joined, nullptr, true, &status);
        if (U_FAILURE(status)) {
            uset_close(joined);
            throw std::runtime_error("no contractions from the collator");
        }
        const std::int32_t items = uset_getItemCount(joined);
        for (std::int32_t i = 0; i < items; ++i) {
            UChar32 first = 0;
            UChar32 last = 0;
            std::u16string text(8, u'\0');
            UErrorCode itemStatus = U_ZERO_ERROR;
            std::int32_t length =
                uset_getItem(joined, i, &first, &last, reinterpret_cast<UChar*>(text.data()),
                             static_cast<std::int32_t>(text.size()), &itemStatus);
            if (itemStatus == U_BUFFER_OVERFLOW_ERROR) { // a long string: room for it
                text.assign(static_cast<std::size_t>(length), u'\0');
                itemStatus = U_ZERO_ERROR;
                length = uset_getItem(joined, i, &first, &last, reinterpret_cast<UChar*>(text.data()), length,
                                      &itemStatus);
            }
            if (U_FAILURE(itemStatus)) {
                uset_close(joined);
                throw std::runtime_error("no contractions from the collator");
            }
            if (length == 0) { // a range of single characters
                for (UChar32 one = first; one <= last && one <= 0xFFFF; ++one)
                    system.Joined.insert(static_cast<char16_t>(one));
            } else if (length == 1) {
                system.Joined.insert(text[0]);
            } else {
                system.JoinedPairs.insert(static_cast<std::uint32_t>(text[0]) << 16 | text[1]);
            }
        }
        uset_close(joined);
    }
    if (U16_IS_SURROGATE(c) || U16_IS_SURROGATE(next) || u_getCombiningClass(c) != 0 ||
        u_getCombiningClass(next) != 0 || system.Joined.count(c) != 0)
        return false;
    return system.JoinedPairs.count(static_cast<std::uint32_t>(c) << 16 | next) == 0;
}
