// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Text-mode reading as the C run time does it on Windows, done on a buffer
// read in one go:
//  - a CR LF pair reads as one line break ("\n"); a lone CR is an ordinary byte;
//  - each read takes at most MaxPiece characters and stops after a line break;
//  - a NUL byte ends the piece it stands in (the rest of that read is lost).
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t MaxPiece = 255;

// Reads the whole file. Returns 0, or the errno-style reason when the file
// cannot be opened or read; a directory cannot be opened.
int ReadWholeFile(const std::string& path, std::string& bytes);

// Turns every CR LF into LF, in place.
void TranslateLineBreaks(std::string& bytes);

// Cuts the next piece off the front of `rest`. Returns false at the end of the
// text. The piece keeps its line break, if it has one, and stops at a NUL.
bool ReadPiece(std::string_view& rest, std::string_view& piece);

} // namespace platform
