// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The tree of artists, discs and tracks, answered from the catalogue itself.
// FillTree makes the nodes known in one bulk update: three flat tables of
// row numbers, no node objects and no copies of texts. Track rows exist for
// non-empty track names only.
#include "app/models/TItemDescription.h"
#include "db/FOLIODB.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <string_view>
#include <vector>

class TCatalogueTreeModel : public QAbstractItemModel, public TTreeTarget {
    Q_OBJECT
  public:
    explicit TCatalogueTreeModel(QObject* parent = nullptr);

    void BeginUpdate() override;
    void AddArtistNode(const TArtist& artist) override;
    void AddDiscNode(const TCD& disc) override;
    void AddTrackNode(const TCD& disc, std::size_t index) override;
    void EndUpdate() override;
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
    struct TArtistRow {
        const TArtist* Artist;
        std::uint32_t FirstDisc;
        std::uint32_t DiscCount;
    };
    struct TDiscRow {
        const TCD* Disc;
        std::uint32_t Artist;
        std::uint32_t FirstTrack;
        std::uint32_t TrackCount;
    };
    // An index's internal id names its parent: 0 the root, 1 + a the artist
    // row a, 1 + artist count + d the disc row d (counted over all artists).
    quintptr DiscParentId(std::uint32_t disc) const;

    std::vector<TArtistRow> Artists;
    std::vector<TDiscRow> Discs;
    std::vector<std::uint32_t> Tracks; // position of each shown track in its disc's Tracks
};
