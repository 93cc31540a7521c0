// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The application object: its title (the caption of its message boxes) and
// the standard exception box. An exception that leaves an event handler is
// shown in that box and the message loop goes on.
#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The standard exception box: the message, the title as caption, an error
// icon and an OK button.
void ShowException(const std::exception& error);

// Tests look at the boxes instead of closing them: while set, the box is
// handed to the function (caption, message) and not shown.
using TExceptionBoxHook = std::function<void(const QString& caption, const QString& message)>;
void SetExceptionBoxHook(TExceptionBoxHook hook);

// Runs one step; an exception leaving it is shown. False when one did.
template <class TStep> bool RunGuarded(TStep&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
}
