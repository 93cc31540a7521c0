#pragma once
// The items of a list box, as texts of the stored code page. A sorted list
// keeps the toolkit's case-insensitive order, a new item going after the
// equal ones already there. Lists of catalogue texts hold views into the
// catalogue; lists of texts made on the fly (search results) keep copies.
#include "db/FillTargets.h"

#include <QAbstractListModel>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TListBoxModel : public QAbstractListModel, public TStringsTarget {
    Q_OBJECT
  public:
    enum class TStorage { Views, Copies };

    TListBoxModel(bool sorted, TStorage storage, QObject* parent = nullptr);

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
    std::string_view Keep(std::string_view item);

    bool IsSorted;
    TStorage Storage;
    bool Updating = false;
    std::vector<std::string_view> Items;
    std::deque<std::string> Copies; // a deque never moves its strings
};
