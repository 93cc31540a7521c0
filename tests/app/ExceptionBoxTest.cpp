// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The standard exception box: an exception that leaves an event handler is
// shown with the application title as caption, and events go on.
#include "AppTestSupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

class TThrowing : public QObject {
  public:
    int Handled = 0;

  protected:
    void customEvent(QEvent* event) override {
        ++Handled;
        if (event->type() == QEvent::User) throw std::runtime_error("List index out of bounds (3)");
    }
};

TEST(ExceptionBox, ShowsAnEscapedExceptionAndTheLoopGoesOn) {
    TRecorder recorder;
    SetApplicationTitle("TUNEFOLIO");
    TThrowing receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&receiver, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(recorder.Boxes, QStringList{"TUNEFOLIO: List index out of bounds (3)"});
    EXPECT_EQ(receiver.Handled, 2); // the event after the failing one was still delivered
}

} // namespace
