// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The catalogue's texts are bytes in the database's code page; the widgets
// want Unicode. The viewer reads one database, so its code page is the one
// every conversion uses, from the moment the catalogue is loaded (1252 before).
#include "platform/CodePage.h"

#include <QString>

#include <string>
#include <string_view>

void SetAnsiCodePage(const platform::TCodePage& page);
const platform::TCodePage& AnsiCodePage();

QString ToQString(std::string_view ansi);
// Characters the code page cannot hold become '?', as the system's own
// conversion does.
std::string ToAnsi(const QString& text);
