// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Which character set some bytes most likely are, as the system's detector
// (uchardet) judges them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct TCharsetGuess {
    std::string Name; // the detector's name for it: "WINDOWS-1251", "UTF-8", ...
    int CodePage = 0; // the Windows code page of that name, 0 when there is none
};

// None when the bytes hold fewer than MinNonAscii bytes above 0x7F (too few
// to judge: the detector guesses wildly on a name or two), the detector has
// no answer, or this build has no detector.
inline constexpr std::size_t MinNonAscii = 16;
std::optional<TCharsetGuess> GuessCharset(std::string_view bytes);

// Whether this build has the detector (the Windows build has none).
bool HasCharsetDetector();

} // namespace platform
