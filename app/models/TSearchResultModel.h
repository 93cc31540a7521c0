// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The Search page's result lines as a list model. It keeps where each match
// stands in the catalogue and makes a line's text only when the view asks
// for it, so that a search matching every track of a huge collection is
// shown at once. The catalogue must outlive the results it reported.
#include "search/SearchTracks.h"

#include <QAbstractListModel>

#include <string>
#include <vector>

class TSearchResultModel final : public QAbstractListModel, public TSearchTarget {
    Q_OBJECT
  public:
    explicit TSearchResultModel(QObject* parent = nullptr);

    // Added at the end; between BeginUpdate and EndUpdate they are collected
    // and the view learns of them in one insertion.
    void AddResult(const TSearchResult& result) override;
    void ExpectResults(std::size_t count) override;
    void AddResults(std::span<const TSearchResult> results) override;
    void BeginUpdate();
    void EndUpdate();
    void Clear();

    int Count() const { return static_cast<int>(Results.size()); }
    const std::vector<TSearchResult>& All() const { return Results; }
    std::string Line(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    void Insert(std::vector<TSearchResult>& more);

    bool Updating = false;
    std::vector<TSearchResult> Results;
    std::vector<TSearchResult> Pending;
};
