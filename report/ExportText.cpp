// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/ExportText.h"

#include "platform/CodePage.h"

void AppendExportText(std::string_view stored, std::string& out) {
    out += platform::AnsiToUtf8(stored);
}
