// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The one way the program hands something to the shell to open: a report
// file, a mail link, a web page. No command line is ever built.
#include <QString>

#include <functional>

// A local file path or a link ("mailto:", "https:"), handed over unchanged:
// on Windows to ShellExecute with the verb "open", elsewhere to xdg-open.
void ShellOpen(const QString& target);

// Tests record the requests instead: while set, ShellOpen only calls it.
using TShellRecorder = std::function<void(const QString& target)>;
void SetShellRecorder(TShellRecorder recorder);
