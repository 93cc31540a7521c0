// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The items of a list box: views of the catalogue's texts, in the stored code
// page. A sorted list keeps a Windows list box's order (app/models/ListOrder.h),
// a new item going after the equal ones already there.
#include "app/models/ShownTexts.h"
#include "app/models/TItemDescription.h"
#include "db/FillTargets.h"

#include <QAbstractListModel>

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
    void EndUpdate();
    // Shows `texts`, already in the list's order, read where they are: a big
    // artist's million tracks are neither copied nor sorted again. A later
    // Add or BeginUpdate copies them into the list first.
    void Show(std::shared_ptr<const TShownTexts> texts);

    int Count() const { return static_cast<int>(Shown ? Shown->size() : Items.size()); }
    std::string_view Item(int index) const {
        const auto at = static_cast<std::size_t>(index);
        return Shown ? (*Shown)[at] : Items[at];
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
    // Copies the texts shown into Items, before the list changes.
    void TakeShown();

    std::vector<std::string_view> Items;
    std::shared_ptr<const TShownTexts> Shown; // when set, the items instead of Items
};
