// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Collation keys of the system's own collation (ICU where Qt collates with
// it, the Windows sort keys on Windows), letter case ignored: two keys
// compared byte by byte give the order the system's comparison gives the
// texts. A key is handed out as bytes so that a big list can be sorted by
// a few of its first bytes and read the rest only for ties.
#include <memory>
#include <string>
#include <string_view>

class TCollationKeys {
  public:
    // `locale` in BCP 47 form, as QLocale::bcp47Name gives it ("en", "de-AT").
    explicit TCollationKeys(const std::string& locale);
    ~TCollationKeys();
    TCollationKeys(const TCollationKeys&) = delete;
    TCollationKeys& operator=(const TCollationKeys&) = delete;

    // Appends the key of `text` to `out`, ended by one zero byte; no key
    // holds a zero byte before its end, so none is the start of another.
    // One object serves one thread at a time.
    void Append(std::u16string_view text, std::string& out);

    // Whether `c` followed by `next` (0: nothing follows) is weighed as `c`
    // alone and then `next`: no contraction, context or combining mark joins
    // them. False wherever the system does not say.
    bool WeighedAlone(char16_t c, char16_t next);

  private:
    struct TSystem;
    std::unique_ptr<TSystem> System;
};
