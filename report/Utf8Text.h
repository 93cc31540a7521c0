// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A stored text as UTF-8, decoded from the database's code page, appended to
// `out`: what the exports hold and the command line prints. The one place
// that says which code page that is.
#include <string>
#include <string_view>

void AppendUtf8Text(std::string_view stored, std::string& out);

// The other way, for arguments: false when the text is not UTF-8 or holds a
// character the code page has not.
bool StoredFromUtf8(std::string_view utf8, std::string& stored);
