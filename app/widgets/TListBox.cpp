// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TListBox.h"
#include "app/widgets/KeptSelection.h"

#include <QMouseEvent>

#include <QStyledItemDelegate>

namespace {

constexpr int ItemHeight = 13;

// Every row the designed height and as wide as the list, as a list box's
// rows are, whatever its text: the view sizes all rows from the last row's
// hint, and reading a big list's last row would sort its last run first.
class TItemHeightDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, ItemHeight);
    }
};

} // namespace

TListBox::TListBox(bool sorted, QWidget* parent) : QListView(parent), Model(new TListBoxModel(sorted, this)) {
    setModel(Model);
    setItemDelegate(new TItemHeightDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setBatchSize(LayoutBatch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TListBox::HasPlace(int row) const {
    return !rectForIndex(Model->index(row)).isEmpty();
}

bool TListBox::LaidOut() const {
    return Model->Count() == 0 || HasPlace(Model->Count() - 1);
}

void TListBox::doItemsLayout() {
    const bool batched = Model->Count() > LayoutBatch;
    setLayoutMode(batched ? Batched : SinglePass);
    QListView::doItemsLayout();
    // Batches of the list shown before may still be due, and the new list's
    // first batch would wait for them: it is then laid out whole at once
    // rather than shown empty.
    if (batched && !HasPlace(0)) CompleteLayout();
}

void TListBox::CompleteLayout() {
    if (LaidOut()) return;
    setLayoutMode(SinglePass);
    QListView::doItemsLayout();
    setLayoutMode(Batched);
}

void TListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.isValid() && !HasPlace(index.row())) CompleteLayout();
    QListView::scrollTo(index, hint);
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The view finds the last row, and a page down, among the rows laid out.
    CompleteLayout();
    return QListView::moveCursor(action, modifiers);
}

int TListBox::ItemIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int row) {
    if (row < 0 || row >= Model->Count()) {
        selectionModel()->clearSelection();
        return;
    }
    setCurrentIndex(Model->index(row));
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    return WithoutDeselect(QListView::selectionCommand(index, event));
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    // The view finds the row under the mouse only among the rows laid out in
    // full: a click on a row shown before the last batch would miss it.
    CompleteLayout();
    if (PressReachesItem(*this, event)) QListView::mousePressEvent(event);
}
