// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The tree of artists, discs and tracks, as FOLIODB::FillTree lists it,
// answered from the catalogue itself: no node objects, no copies of texts,
// and nothing walked ahead. Showing a catalogue reads only each artist's
// number of discs; a disc's track rows (its non-empty names) are counted
// when the view asks for them, which it does only for the discs it shows:
// walking every disc record of a million discs up front, each a miss of
// the cache, cost a second before the window showed.
#include "app/models/TItemDescription.h"
#include "db/FOLIODB.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <string_view>
#include <vector>

class TCatalogueTreeModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    explicit TCatalogueTreeModel(QObject* parent = nullptr);

    // Shows `catalogue`'s tree in one reset; it must outlive the nodes
    // (until Clear or the next Show).
    void Show(const FOLIODB& catalogue);
    // No nodes: before the catalogue they point into goes.
    void Clear();

    // 0 artist, 1 disc, 2 track; -1 for the invisible root.
    static int Level(const QModelIndex& index);
    // The artist's name of a level-0 node, the disc's title of a level-1 node.
    std::string_view NodeName(const QModelIndex& index) const;

    // A node's description is its level (artist 1, disc 2, track 3), which
    // the accessibility bus of this Qt has no other way to carry, and for a
    // node once selected what its selection showed in the panel.
    TItemDescription Described;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    // An index's internal id names its parent: 0 the root, 1 + a the artist
    // row a, 1 + artist count + d the disc d counted over all artists.
    std::size_t ArtistCount() const { return Artists == nullptr ? 0 : Artists->size(); }
    const TCD& DiscOfTrack(const QModelIndex& track) const;
    // The artist row of disc d counted over all artists.
    std::uint32_t ArtistOfDisc(std::uint32_t disc) const;

    const std::vector<TArtist>* Artists = nullptr;
    // Per artist, the discs of the artists before it; one more at the end.
    std::vector<std::uint32_t> FirstDisc;
};
