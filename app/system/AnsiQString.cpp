// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/AnsiQString.h"

namespace {

const platform::TCodePage* InUse = nullptr;

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

void SetAnsiCodePage(const platform::TCodePage& page) {
    InUse = &page;
}

const platform::TCodePage& AnsiCodePage() {
    return InUse != nullptr ? *InUse : platform::TCodePage::Windows1252();
}

QString ToQString(std::string_view ansi) {
    // ASCII is itself in every code page.
    if (IsAscii(ansi)) return QString::fromLatin1(ansi.data(), static_cast<qsizetype>(ansi.size()));
    const std::u16string text = platform::AnsiToUtf16(AnsiCodePage(), ansi);
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string ToAnsi(const QString& text) {
    return platform::Utf16ToAnsi(AnsiCodePage(),
                                 std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                     static_cast<std::size_t>(text.size())));
}
