// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The ANSI code page of the database: Windows-1252, the Western European
// code page in which decades of cdplayer.ini files were written.
#include <string>
#include <string_view>

namespace platform {

// Unicode code point of one Windows-1252 byte. The five bytes the code page
// leaves unassigned map to the C1 controls of the same value, as Windows does.
char32_t AnsiToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point; false when the code page has none.
bool UnicodeToAnsi(char32_t cp, unsigned char& byte);

// The Windows-1252 bytes as UTF-8.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 back to Windows-1252. Returns false (and leaves `ansi` partly
// filled) when the text is not valid UTF-8 or holds a character the code
// page cannot express.
bool Utf8ToAnsi(std::string_view utf8, std::string& ansi);

} // namespace platform
