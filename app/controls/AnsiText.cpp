// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/controls/AnsiText.h"

#include "platform/CodePage.h"

QString ToQString(std::string_view ansi) {
    QString text(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    QChar* out = text.data();
    // Every Windows-1252 character lies in the Basic Multilingual Plane.
    for (const char byte : ansi)
        *out++ = QChar(static_cast<char16_t>(platform::AnsiToUnicode(static_cast<unsigned char>(byte))));
    return text;
}

std::string ToAnsi(const QString& text) {
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            ansi += static_cast<char>(c.unicode());
            continue;
        }
        char byte = '?';
        for (int b = 0x80; b <= 0xFF; ++b)
            if (platform::AnsiToUnicode(static_cast<unsigned char>(b)) == c.unicode()) {
                byte = static_cast<char>(b);
                break;
            }
        ansi += byte;
    }
    return ansi;
}
