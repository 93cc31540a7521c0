// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A stored text as UTF-8, decoded from the database's code page, appended to
// `out`: what the exports hold and the command line prints.
#include "platform/CodePage.h"

#include <string>
#include <string_view>

void AppendUtf8Text(const platform::TCodePage& page, std::string_view stored, std::string& out);

// The other way, for arguments: "?" for each character the code page has
// not; false when the text is not UTF-8.
bool StoredFromUtf8(const platform::TCodePage& page, std::string_view utf8, std::string& stored);
