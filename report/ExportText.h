// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A stored text as exports give it: decoded from the database's code page
// to UTF-8, appended to `out`.
#include <string>
#include <string_view>

void AppendExportText(std::string_view stored, std::string& out);
