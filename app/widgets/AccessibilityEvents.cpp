// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/AccessibilityEvents.h"

#include <QAccessible>

namespace {

TAccessibilityListener& Listener() {
    static TAccessibilityListener listener;
    return listener;
}

} // namespace

void TellAccessibility(QAccessibleEvent& event) {
    if (Listener()) {
        Listener()(event);
        return;
    }
    QAccessible::updateAccessibility(&event);
}

bool AccessibilityListened() {
    return Listener() || QAccessible::isActive();
}

void SetAccessibilityListener(TAccessibilityListener listener) {
    Listener() = std::move(listener);
}
