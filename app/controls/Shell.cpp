// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/controls/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

TShellRecorder& Recorder() {
    static TShellRecorder recorder;
    return recorder;
}

bool IsLink(const QString& target) {
    for (const char* scheme : {"mailto:", "http:", "https:"})
        if (target.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

void ShellOpen(const QString& target) {
    if (Recorder()) {
        Recorder()(target);
        return;
    }
    // The result is not looked at: a shell that cannot open it reports nothing here.
#ifdef Q_OS_WIN
    // The system's own call with the verb "open", on the ANSI form of the
    // path, as the report was written under it.
    const QByteArray ansi = (IsLink(target) ? target : QDir::toNativeSeparators(target)).toLocal8Bit();
    ::ShellExecuteA(nullptr, "open", ansi.constData(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    QDesktopServices::openUrl(IsLink(target) ? QUrl(target, QUrl::TolerantMode)
                                             : QUrl::fromLocalFile(target));
#endif
}

void SetShellRecorder(TShellRecorder recorder) {
    Recorder() = std::move(recorder);
}
