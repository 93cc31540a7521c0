// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TTreeView.h"
#include "app/widgets/AccessibilityEvents.h"
#include "app/widgets/KeptSelection.h"

#include <QAccessible>
#include <QMouseEvent>

TTreeView::TTreeView(QWidget* parent) : QTreeView(parent), Model(new TCatalogueTreeModel(this)) {
    setModel(Model);
    setHeaderHidden(true);
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Equal row heights let the view lay out a million rows without measuring each.
    setUniformRowHeights(true);
    connect(this, &QTreeView::expanded, this, &TTreeView::TellExpanded);
    connect(this, &QTreeView::collapsed, this, &TTreeView::TellExpanded);
}

void TTreeView::TellExpanded(const QModelIndex& node) {
    // The view does not tell of it itself; the keys open and close the
    // current node, whose accessible cell is the view's focused child. (Qt
    // 6.4's AT-SPI bridge drops this change: there a screen reader hears the
    // node's new state when the focus next comes to it.)
    if (!AccessibilityListened() || node != currentIndex()) return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* cell = view ? view->focusChild() : nullptr;
    if (!cell) return;
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent told(cell, changed);
    TellAccessibility(told);
}

QItemSelectionModel::SelectionFlags TTreeView::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    return WithoutDeselect(QTreeView::selectionCommand(index, event));
}

void TTreeView::mousePressEvent(QMouseEvent* event) {
    if (PressReachesItem(*this, event)) QTreeView::mousePressEvent(event);
}
