// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/controls/Shell.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#else
#include <QProcess>
#endif

namespace {

TShellRecorder& Recorder() {
    static TShellRecorder recorder;
    return recorder;
}

} // namespace

void ShellOpen(const QString& target) {
    if (Recorder()) {
        Recorder()(target);
        return;
    }
    // The text goes to the shell as it is: a QUrl would percent-encode the
    // blanks and parentheses of a mail subject. The result is not looked at:
    // a shell that cannot open it reports nothing here.
#ifdef _WIN32
    ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(target.utf16()), nullptr, nullptr,
                  SW_SHOWNORMAL);
#else
    // One argument, never a command line.
    QProcess::startDetached(QStringLiteral("xdg-open"), {target});
#endif
}

void SetShellRecorder(TShellRecorder recorder) {
    Recorder() = std::move(recorder);
}
