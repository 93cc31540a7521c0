// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/WaitUntilShown.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>

bool WaitUntilShown(QWidget& window, int timeoutMilliseconds) {
    window.show();
    const QDeadlineTimer deadline(timeoutMilliseconds);
    const auto exposed = [&] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    while (!exposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    return exposed();
}
