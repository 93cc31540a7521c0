// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A label that reads as a link: blue, underlined, a hand cursor, and a click.
#include "app/widgets/TLabel.h"

class TLinkLabel : public TLabel {
    Q_OBJECT
  public:
    explicit TLinkLabel(QWidget* parent = nullptr);

  signals:
    void Click();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
