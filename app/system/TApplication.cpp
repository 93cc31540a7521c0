// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/TApplication.h"

#include "app/widgets/Accessible.h"

#include <QAccessible>
#include <QMessageBox>

namespace {

QString& Title() {
    static QString title;
    return title;
}

TExceptionBoxHook& Hook() {
    static TExceptionBoxHook hook;
    return hook;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    QAccessible::installFactory(ControlsAccessibleFactory);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void SetApplicationTitle(const QString& title) {
    Title() = title;
}
QString ApplicationTitle() {
    return Title();
}

void ShowException(const std::exception& error) {
    const QString message = QString::fromLocal8Bit(error.what());
    if (Hook()) {
        Hook()(ApplicationTitle(), message);
        return;
    }
    QMessageBox::critical(nullptr, ApplicationTitle(), message);
}

void SetExceptionBoxHook(TExceptionBoxHook hook) {
    Hook() = std::move(hook);
}
