// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A line for a screen reader to say at once, wherever the focus is: a
// notification that is never drawn, told to the accessibility bus as shown
// each time it has something to say. (Qt 6.4 has no announcement of its
// own, and a changed name or description of the focused control reaches
// the bus without its text.)
#include <QWidget>

class TAnnouncement : public QWidget {
    Q_OBJECT
  public:
    explicit TAnnouncement(QWidget* parent);

    void Say(const QString& text);
    const QString& Text() const { return Said; }

  private:
    QString Said;
};
