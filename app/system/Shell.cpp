// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/Shell.h"

#ifdef _WIN32
#include <QDir>
#include <QFileInfo>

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
    // The system's own call with the verb "open", in UTF-16: the report
    // was written under that name, whatever its letters.
    const QString text = QFileInfo(target).isFile() ? QDir::toNativeSeparators(target) : target;
    ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(text.utf16()), nullptr, nullptr,
                  SW_SHOWNORMAL);
#else
    // One argument, never a command line.
    QProcess::startDetached(QStringLiteral("xdg-open"), {target});
#endif
}

void SetShellRecorder(TShellRecorder recorder) {
    Recorder() = std::move(recorder);
}
