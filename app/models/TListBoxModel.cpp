// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/TListBoxModel.h"

#include "app/models/ListOrder.h"
#include "app/system/AnsiQString.h"

#include <algorithm>

TListBoxModel::TListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), IsSorted(sorted) {}

void TListBoxModel::Add(std::string_view item) {
    TakeShown();
    if (Updating) {
        Items.push_back(item);
        return;
    }
    auto at = Items.end();
    if (IsSorted)
        at = Items.begin() + static_cast<std::ptrdiff_t>(ListInsertPosition(Items, item, AnsiCodePage()));
    const int row = static_cast<int>(at - Items.begin());
    beginInsertRows({}, row, row);
    Items.insert(at, item);
    endInsertRows();
}

void TListBoxModel::Clear() {
    if (Count() == 0) return;
    beginResetModel();
    Described.Forget();
    Items.clear();
    Shown.reset();
    endResetModel();
}

void TListBoxModel::BeginUpdate() {
    if (Updating) return;
    TakeShown();
    beginResetModel();
    Described.Forget();
    Updating = true;
}

void TListBoxModel::EndUpdate() {
    if (!Updating) return;
    // A stable sort of the appended items gives the order that adding them
    // one by one after their equals would have given.
    if (IsSorted) SortListItems(Items, AnsiCodePage());
    Updating = false;
    endResetModel();
}

void TListBoxModel::Show(std::shared_ptr<const TShownTexts> texts) {
    if (Updating) return;
    beginResetModel();
    Described.Forget();
    Items.clear();
    Shown = std::move(texts);
    endResetModel();
}

void TListBoxModel::TakeShown() {
    if (!Shown) return;
    std::vector<std::string_view> items(Shown->size());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = (*Shown)[i];
    Items = std::move(items);
    Shown.reset();
}

QModelIndex TListBoxModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || Updating || column != 0 || row < 0 || row >= Count()) return {};
    return createIndex(row, column);
}

int TListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || Updating ? 0 : Count();
}

QVariant TListBoxModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role == Qt::AccessibleDescriptionRole) return Described.For(index);
    if (role != Qt::DisplayRole) return {};
    return ToQString(Item(index.row()));
}

Qt::ItemFlags TListBoxModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
