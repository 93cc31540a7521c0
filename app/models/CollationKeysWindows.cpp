// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The keys from Windows: LCMapStringEx's sort keys, compared byte by byte
// as Windows documents them to be, with the flag Qt's collator passes for a
// case-insensitive comparison.
#include "app/models/CollationKeys.h"

#include <windows.h>

#include <algorithm>
#include <climits>

struct TCollationKeys::TSystem {
    std::wstring Locale; // empty: the user's own
};

TCollationKeys::TCollationKeys(const std::string& locale) : System(std::make_unique<TSystem>()) {
    // A BCP 47 name is ASCII.
    System->Locale.assign(locale.begin(), locale.end());
    if (!System->Locale.empty() && LCMapStringEx(System->Locale.c_str(), LCMAP_SORTKEY | NORM_IGNORECASE,
                                                 L"a", 1, nullptr, 0, nullptr, nullptr, 0) == 0)
        System->Locale.clear();
}

TCollationKeys::~TCollationKeys() = default;

void TCollationKeys::Append(std::u16string_view text, std::string& out) {
    const wchar_t* const locale = System->Locale.empty() ? LOCALE_NAME_USER_DEFAULT : System->Locale.c_str();
    const auto* const data = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    const std::size_t at = out.size();
    const int size = text.empty() ? 0
                                  : LCMapStringEx(locale, LCMAP_SORTKEY | NORM_IGNORECASE, data, length,
                                                  nullptr, 0, nullptr, nullptr, 0);
    if (size <= 0) { // the empty text, or one Windows cannot map: first
        out.push_back('\0');
        return;
    }
    out.resize(at + static_cast<std::size_t>(size));
    // With LCMAP_SORTKEY the destination is bytes, passed as a wide pointer.
    const int written = LCMapStringEx(locale, LCMAP_SORTKEY | NORM_IGNORECASE, data, length,
                                      reinterpret_cast<LPWSTR>(out.data() + at), size, nullptr, nullptr, 0);
    out.resize(at + static_cast<std::size_t>(std::max(written, 0)));
    if (written <= 0 || out.back() != '\0') out.push_back('\0');
}

bool TCollationKeys::WeighedAlone(char16_t, char16_t) {
    return false; // Windows lists neither its contractions nor its expansions
}
