// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A read-only tree view over the catalogue's tree model. As in the system's
// tree, a selected node stays selected: Ctrl with a click or Space does not
// take the selection away. Opening or closing the current node is told to
// the accessibility bus.
#include "app/models/TCatalogueTreeModel.h"

#include <QTreeView>

class TTreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit TTreeView(QWidget* parent = nullptr);

    TCatalogueTreeModel& Items() { return *Model; }
    const TCatalogueTreeModel& Items() const { return *Model; }

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void TellExpanded(const QModelIndex& node);
    TCatalogueTreeModel* Model;
};
