// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/TListBoxModel.h"

#include "app/models/ListOrder.h"
#include "app/models/ParallelParts.h"
#include "app/system/AnsiQString.h"

#include <algorithm>

TListBoxModel::TListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), IsSorted(sorted) {}

void TListBoxModel::Add(std::string_view item) {
    TakeOrder();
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
    if (Items.empty()) return;
    beginResetModel();
    Described.Forget();
    Items.clear();
    Order.reset();
    endResetModel();
}

void TListBoxModel::BeginUpdate() {
    if (Updating) return;
    TakeOrder();
    beginResetModel();
    Described.Forget();
    Updating = true;
}

void TListBoxModel::AddInParts(std::size_t count, const TFill& fill) {
    if (!Updating) return;
    const std::size_t first = Items.size();
    Items.resize(first + count);
    const std::size_t parts = PartsFor(count, 1 << 16);
    RunParts(parts, [&](std::size_t part) {
        fill(Items.data() + first, PartStart(count, parts, part), PartStart(count, parts, part + 1));
    });
}

void TListBoxModel::EndUpdate() {
    if (!Updating) return;
    // A stable sort of the appended items gives the order that adding them
    // one by one after their equals would have given.
    if (IsSorted) SortListItems(Items, AnsiCodePage());
    Updating = false;
    endResetModel();
}

void TListBoxModel::EndUpdate(TOrder order) {
    if (!Updating) return;
    const bool fits = IsSorted && order && order->size() == Items.size() &&
                      std::all_of(order->begin(), order->end(),
                                  [size = Items.size()](std::uint32_t position) { return position < size; });
    if (!fits) {
        EndUpdate();
        return;
    }
    Order = std::move(order);
    Updating = false;
    endResetModel();
}

void TListBoxModel::TakeOrder() {
    if (!Order) return;
    std::vector<std::string_view> sorted(Items.size());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = Items[(*Order)[i]];
    Items = std::move(sorted);
    Order.reset();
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
