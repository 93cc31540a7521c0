// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/TCatalogueTreeModel.h"

#include "app/system/AnsiQString.h"

namespace {

std::uint32_t Count32(std::size_t size) {
    return static_cast<std::uint32_t>(size);
}

} // namespace

TCatalogueTreeModel::TCatalogueTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TCatalogueTreeModel::BeginUpdate() {
    beginResetModel();
    Described.Forget();
}

void TCatalogueTreeModel::Clear() {
    beginResetModel();
    Artists.clear();
    Discs.clear();
    Tracks.clear();
    endResetModel();
}

void TCatalogueTreeModel::AddArtistNode(const TArtist& artist) {
    Artists.push_back({&artist, Count32(Discs.size()), 0});
}

void TCatalogueTreeModel::AddDiscNode(const TCD& disc) {
    Artists.back().DiscCount++;
    Discs.push_back({&disc, Count32(Artists.size() - 1), Count32(Tracks.size()), 0});
}

void TCatalogueTreeModel::AddTrackNode(const TCD&, std::size_t index) {
    Discs.back().TrackCount++;
    Tracks.push_back(Count32(index));
}

void TCatalogueTreeModel::EndUpdate() {
    endResetModel();
}

quintptr TCatalogueTreeModel::DiscParentId(std::uint32_t disc) const {
    return 1 + static_cast<quintptr>(Artists.size()) + disc;
}

int TCatalogueTreeModel::Level(const QModelIndex& index) {
    if (!index.isValid()) return -1;
    const auto* model = static_cast<const TCatalogueTreeModel*>(index.model());
    const quintptr id = index.internalId();
    if (id == 0) return 0;
    return id <= model->Artists.size() ? 1 : 2;
}

std::string_view TCatalogueTreeModel::NodeName(const QModelIndex& index) const {
    switch (Level(index)) {
    case 0:
        return Artists[static_cast<std::size_t>(index.row())].Artist->Name;
    case 1: {
        const TArtistRow& artist = Artists[index.internalId() - 1];
        return Discs[artist.FirstDisc + static_cast<std::uint32_t>(index.row())].Disc->Title();
    }
    default:
        return {};
    }
}

QModelIndex TCatalogueTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
    switch (Level(parent)) {
    case -1:
        return createIndex(row, 0, quintptr{0});
    case 0:
        return createIndex(row, 0, quintptr{1} + static_cast<quintptr>(parent.row()));
    case 1: {
        const TArtistRow& artist = Artists[parent.internalId() - 1];
        return createIndex(row, 0, DiscParentId(artist.FirstDisc + static_cast<std::uint32_t>(parent.row())));
    }
    default:
        return {};
    }
}

QModelIndex TCatalogueTreeModel::parent(const QModelIndex& child) const {
    switch (Level(child)) {
    case 1:
        return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr{0});
    case 2: {
        const auto disc = static_cast<std::uint32_t>(child.internalId() - 1 - Artists.size());
        const std::uint32_t artist = Discs[disc].Artist;
        return createIndex(static_cast<int>(disc - Artists[artist].FirstDisc), 0, quintptr{1} + artist);
    }
    default:
        return {};
    }
}

int TCatalogueTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    switch (Level(parent)) {
    case -1:
        return static_cast<int>(Artists.size());
    case 0:
        return static_cast<int>(Artists[static_cast<std::size_t>(parent.row())].DiscCount);
    case 1: {
        const TArtistRow& artist = Artists[parent.internalId() - 1];
        return static_cast<int>(
            Discs[artist.FirstDisc + static_cast<std::uint32_t>(parent.row())].TrackCount);
    }
    default:
        return 0;
    }
}

int TCatalogueTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TCatalogueTreeModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role == Qt::AccessibleDescriptionRole) {
        const QString level = QStringLiteral("level %1").arg(Level(index) + 1);
        const QString shown = Described.For(index);
        return shown.isEmpty() ? level : level + QStringLiteral(", ") + shown;
    }
    if (role != Qt::DisplayRole) return {};
    if (Level(index) < 2) return ToQString(NodeName(index));
    const TDiscRow& disc = Discs[index.internalId() - 1 - Artists.size()];
    const std::uint32_t position = Tracks[disc.FirstTrack + static_cast<std::uint32_t>(index.row())];
    return ToQString(TrackNodeText(position, disc.Disc->Tracks[position]));
}

Qt::ItemFlags TCatalogueTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Level(index) == 2) flags |= Qt::ItemNeverHasChildren;
    return flags;
}
