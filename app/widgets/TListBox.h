// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A list box: a list view over its own item list, single selection, rows
// of the designed item height. A selected item stays selected until another
// is chosen: Ctrl with a click or Space does not take the selection away, nor
// does a click beside the items.
#include "app/models/TListBoxModel.h"

#include <QListView>

#include <string_view>

class TListBox : public QListView {
    Q_OBJECT
  public:
    explicit TListBox(bool sorted, QWidget* parent = nullptr);

    TListBoxModel& Items() { return *Model; }
    const TListBoxModel& Items() const { return *Model; }
    // Row of the selected item, or -1.
    int ItemIndex() const;
    void SetItemIndex(int row);

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TListBoxModel* Model;
};
