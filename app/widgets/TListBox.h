// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A list box: a list view over its own item list, single selection, rows
// of the designed item height. A selected item stays selected until another
// is chosen: Ctrl with a click or Space does not take the selection away, nor
// does a click beside the items. A list of more than LayoutBatch items (a big
// artist's million tracks) is laid out in batches between events, as Qt's
// batched layout does: its first rows show at once and the rest follow in a
// few tenths of a second, the scroll bar taking its full length when they
// are done; a key, a click or a scroll that goes to a row not laid out yet
// lays out the rest first.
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

    static constexpr int LayoutBatch = 1 << 16;
    // Whether every item has its place, so that the scroll bar spans them all.
    bool LaidOut() const;
    void doItemsLayout() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    void CompleteLayout();
    bool HasPlace(int row) const;
    TListBoxModel* Model;
};
