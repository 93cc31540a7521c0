// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/TSearchResultModel.h"

#include "app/system/AnsiQString.h"

#include <algorithm>
#include <limits>

namespace {

// A list view counts its rows in int.
constexpr std::size_t MaxRows = static_cast<std::size_t>(std::numeric_limits<int>::max());

} // namespace

TSearchResultModel::TSearchResultModel(QObject* parent) : QAbstractListModel(parent) {}

void TSearchResultModel::AddResult(const TSearchResult& result) {
    if (Results.size() + Pending.size() >= MaxRows) return;
    Pending.push_back(result);
    if (!Updating) Insert(Pending);
}

void TSearchResultModel::ExpectResults(std::size_t count) {
    const std::size_t room = MaxRows - std::min(MaxRows, Results.size() + Pending.size());
    Pending.reserve(Pending.size() + std::min(count, room));
}

void TSearchResultModel::AddResults(std::span<const TSearchResult> results) {
    const std::size_t room = MaxRows - std::min(MaxRows, Results.size() + Pending.size());
    const std::size_t taken = std::min(results.size(), room);
    Pending.insert(Pending.end(), results.begin(), results.begin() + static_cast<std::ptrdiff_t>(taken));
    if (!Updating) Insert(Pending);
}

void TSearchResultModel::BeginUpdate() {
    Updating = true;
}

void TSearchResultModel::EndUpdate() {
    Updating = false;
    Insert(Pending);
}

void TSearchResultModel::Insert(std::vector<TSearchResult>& more) {
    if (more.empty()) return;
    const int first = Count();
    beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
    if (Results.empty())
        Results.swap(more);
    else
        Results.insert(Results.end(), more.begin(), more.end());
    more.clear();
    endInsertRows();
}

void TSearchResultModel::Clear() {
    Pending.clear();
    if (Results.empty()) return;
    beginResetModel();
    Results.clear();
    Results.shrink_to_fit(); // a search over everything leaves tens of megabytes
    endResetModel();
}

std::string TSearchResultModel::Line(int row) const {
    return SearchResultLine(Results[static_cast<std::size_t>(row)]);
}

int TSearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant TSearchResultModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return ToQString(Line(index.row()));
}

Qt::ItemFlags TSearchResultModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
