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
    // The system's own call with the verb "open", on the ANSI form of the
    // text, as the report was written under that path.
    const QString text = QFileInfo(target).isFile() ? QDir::toNativeSeparators(target) : target;
    const QByteArray ansi = text.toLocal8Bit();
    ShellExecuteA(nullptr, "open", ansi.constData(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    // One argument, never a command line.
    QProcess::startDetached(QStringLiteral("xdg-open"), {target});
#endif
}

void SetShellRecorder(TShellRecorder recorder) {
    Recorder() = std::move(recorder);
}
