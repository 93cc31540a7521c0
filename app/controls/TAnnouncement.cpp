// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/controls/TAnnouncement.h"
#include "app/controls/Accessible.h"

#include <QAccessible>

TAnnouncement::TAnnouncement(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TAnnouncement::Say(const QString& text) {
    Said = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    TellAccessibility(shown);
}
