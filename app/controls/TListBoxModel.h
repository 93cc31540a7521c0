// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The items of a list box: views of the catalogue's texts, in the stored code
// page. A sorted list keeps a Windows list box's order (app/controls/ListOrder.h),
// a new item going after the equal ones already there.
#include "db/FillTargets.h"

#include <QAbstractListModel>

#include <string_view>
#include <vector>

class TListBoxModel : public QAbstractListModel, public TStringsTarget {
    Q_OBJECT
  public:
    explicit TListBoxModel(bool sorted, QObject* parent = nullptr);

    void Add(std::string_view item) override;
    void Clear();
    // Between these, Add only collects; the view learns of the items once.
    void BeginUpdate();
    void EndUpdate();

    int Count() const { return static_cast<int>(Items.size()); }
    std::string_view Item(int index) const { return Items[static_cast<std::size_t>(index)]; }
    bool Sorted() const { return IsSorted; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    bool IsSorted;
    bool Updating = false;
    std::vector<std::string_view> Items;
};
