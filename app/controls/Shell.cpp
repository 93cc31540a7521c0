// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/controls/Shell.h"

#include <QDesktopServices>
#include <QUrl>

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
    QDesktopServices::openUrl(IsLink(target) ? QUrl(target, QUrl::TolerantMode)
                                             : QUrl::fromLocalFile(target));
}

void SetShellRecorder(TShellRecorder recorder) {
    Recorder() = std::move(recorder);
}
