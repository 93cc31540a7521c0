// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A label that reads as a link: blue, underlined, a hand cursor, and a click.
// Tab reaches it (a dotted frame shows the focus), and Enter or Space
// clicks it as the mouse does.
#include "app/widgets/TLabel.h"

class TLinkLabel : public TLabel {
    Q_OBJECT
  public:
    explicit TLinkLabel(QWidget* parent = nullptr);

  signals:
    void Click();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
