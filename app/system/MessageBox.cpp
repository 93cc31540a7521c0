// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/MessageBox.h"

namespace {

TMessageBoxRecorder& Recorder() {
    static TMessageBoxRecorder recorder;
    return recorder;
}

} // namespace

void ShowMessageBox(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    if (Recorder()) {
        Recorder()(box);
        return;
    }
    box.exec();
}

void SetMessageBoxRecorder(TMessageBoxRecorder recorder) {
    Recorder() = std::move(recorder);
}
