// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What a system list box and tree view share: once an item is selected, no
// click, Ctrl+click or Ctrl+Space takes the selection away, and a press
// beside the items only takes the focus.
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>

// The view's own selection command, without a deselection.
inline QItemSelectionModel::SelectionFlags WithoutDeselect(QItemSelectionModel::SelectionFlags command) {
    return command.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : command;
}

// Whether a mouse press reaches an item; one beside them takes the focus only.
inline bool PressReachesItem(QAbstractItemView& view, const QMouseEvent* event) {
    if (view.indexAt(event->position().toPoint()).isValid()) return true;
    view.setFocus(Qt::MouseFocusReason);
    return false;
}
