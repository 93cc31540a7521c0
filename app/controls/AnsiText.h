// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The catalogue's texts are Windows-1252 bytes; the widgets want Unicode.
#include <QString>

#include <string>
#include <string_view>

QString ToQString(std::string_view ansi);
// Characters the code page cannot hold become '?', as the system's own
// conversion does.
std::string ToAnsi(const QString& text);
