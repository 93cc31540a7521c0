// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TTreeView.h"
#include "app/widgets/KeptSelection.h"

#include <QMouseEvent>

TTreeView::TTreeView(QWidget* parent) : QTreeView(parent), Model(new TCatalogueTreeModel(this)) {
    setModel(Model);
    setHeaderHidden(true);
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Equal row heights let the view lay out a million rows without measuring each.
    setUniformRowHeights(true);
}

QItemSelectionModel::SelectionFlags TTreeView::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    return WithoutDeselect(QTreeView::selectionCommand(index, event));
}

void TTreeView::mousePressEvent(QMouseEvent* event) {
    if (PressReachesItem(*this, event)) QTreeView::mousePressEvent(event);
}
