// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TAnnouncement.h"
#include "app/widgets/AccessibilityEvents.h"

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
