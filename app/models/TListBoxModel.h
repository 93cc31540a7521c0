// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The items of a list box: views of the catalogue's texts, in the stored code
// page. A sorted list keeps a Windows list box's order (app/models/ListOrder.h),
// a new item going after the equal ones already there.
#include "app/models/TItemDescription.h"
#include "db/FillTargets.h"

#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <memory>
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
    // Between them also: `count` items added at once, `fill(items, from, to)`
    // writing items[from] to items[to - 1] of them, in parts on every core.
    using TFill = std::function<void(std::string_view* items, std::size_t from, std::size_t to)>;
    void AddInParts(std::size_t count, const TFill& fill);
    void EndUpdate();
    // The same with the sorted order of the collected items worked out
    // before (ListOrderOf's positions), which the list then reads its items
    // through instead of moving millions of them; an order that does not fit
    // the items is not used.
    using TOrder = std::shared_ptr<const std::vector<std::uint32_t>>;
    void EndUpdate(TOrder order);

    int Count() const { return static_cast<int>(Items.size()); }
    std::string_view Item(int index) const {
        const auto at = static_cast<std::size_t>(index);
        return Items[Order ? (*Order)[at] : at];
    }
    bool Sorted() const { return IsSorted; }

    // What a screen reader hears of the selected item besides its text.
    TItemDescription Described;

    // Without the base class's checks through rowCount and columnCount: the
    // view asks for every row's index when it lays out a list of half a million.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    bool IsSorted;
    bool Updating = false;
    // Put the items in their order, when they are read through one.
    void TakeOrder();

    std::vector<std::string_view> Items;
    TOrder Order; // null: Items are in their order
};
