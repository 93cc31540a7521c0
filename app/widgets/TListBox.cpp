// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TListBox.h"
#include "app/widgets/KeptSelection.h"

#include <QMouseEvent>

#include <QStyledItemDelegate>

namespace {

constexpr int ItemHeight = 13;

class TItemHeightDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight);
    }
};

} // namespace

TListBox::TListBox(bool sorted, QWidget* parent) : QListView(parent), Model(new TListBoxModel(sorted, this)) {
    setModel(Model);
    setItemDelegate(new TItemHeightDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    if (PressReachesItem(*this, event)) QListView::mousePressEvent(event);
}
