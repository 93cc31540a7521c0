// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CharsetGuess.h"

#ifdef TUNEFOLIO_HAVE_UCHARDET
#include <uchardet/uchardet.h>
#endif

#include <memory>

namespace platform {

namespace {

// The detector's names of character sets that are Windows code pages.
int CodePageOf(std::string_view name) {
    constexpr std::string_view Windows = "WINDOWS-";
    if (name.substr(0, Windows.size()) == Windows) {
        int number = 0;
        for (const char c : name.substr(Windows.size())) {
            if (c < '0' || c > '9' || number > 100000) return 0;
            number = number * 10 + (c - '0');
        }
        return number;
    }
    const struct {
        std::string_view Name;
        int CodePage;
    } named[] = {
        {"UTF-8", 65001}, {"SHIFT_JIS", 932}, {"GB18030", 936}, {"EUC-KR", 949},
        {"UHC", 949},     {"BIG5", 950},      {"IBM437", 437},  {"IBM850", 850},
        {"IBM852", 852},  {"IBM855", 855},    {"IBM866", 866},  {"CP874", 874},
    };
    for (const auto& entry : named)
        if (entry.Name == name) return entry.CodePage;
    return 0;
}

} // namespace

std::optional<TCharsetGuess> GuessCharset(std::string_view bytes) {
    std::size_t nonAscii = 0;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) ++nonAscii;
    if (nonAscii < MinNonAscii) return std::nullopt;
#ifdef TUNEFOLIO_HAVE_UCHARDET
    const std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(uchardet_new(), &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    uchardet_data_end(detector.get());
    const char* const name = uchardet_get_charset(detector.get());
    if (name == nullptr || *name == '\0' || std::string_view(name) == "ASCII") return std::nullopt;
    return TCharsetGuess{name, CodePageOf(name)};
#else
    (void)bytes;
    (void)CodePageOf;
    return std::nullopt;
#endif
}

bool HasCharsetDetector() {
#ifdef TUNEFOLIO_HAVE_UCHARDET
    return true;
#else
    return false;
#endif
}

} // namespace platform
