// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/TItemDescription.h"
#include "app/widgets/AccessibilityEvents.h"

#include <QAbstractItemView>
#include <QAccessible>

void TItemDescription::Set(QAbstractItemView& view, const QModelIndex& index, const QString& text) {
    const QPersistentModelIndex item(index);
    if (!item.isValid() || Texts.value(item) == text) return;
    Texts.insert(item, text);
    if (!AccessibilityListened() || index != view.currentIndex()) return;
    // The view's focused child is the accessible cell of its current item.
    QAccessibleInterface* viewInterface = QAccessible::queryAccessibleInterface(&view);
    QAccessibleInterface* cell = viewInterface ? viewInterface->focusChild() : nullptr;
    if (!cell) return;
    QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
    TellAccessibility(changed);
}
