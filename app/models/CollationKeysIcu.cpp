// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The keys from ICU, with the settings Qt's own collator gives it for a
// case-insensitive comparison: normalisation on, secondary strength (accents
// count, letter case does not), no numeric order, punctuation not ignored.
#include "app/models/CollationKeys.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <stdexcept>

struct TCollationKeys::TSystem {
    UCollator* Collator = nullptr;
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
