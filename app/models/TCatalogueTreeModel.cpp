// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/TCatalogueTreeModel.h"

#include "app/system/AnsiQString.h"

#include <algorithm>

namespace {

// The slot of the shown track `row` of a disc (its named tracks, of at most a
// thousand slots), which has one.
std::size_t SlotOfShownTrack(const TCD& disc, int row) {
    std::size_t slot = 0;
    for (auto at = disc.Tracks.begin(); at != disc.Tracks.end(); ++at, ++slot)
        if (!(*at).empty() && row-- == 0) return slot;
    return slot;
}

} // namespace

TCatalogueTreeModel::TCatalogueTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TCatalogueTreeModel::Show(const FOLIODB& catalogue) {
    beginResetModel();
    Described.Forget();
    Artists = &catalogue.Artists;
    FirstDisc.assign(1, 0);
    FirstDisc.reserve(Artists->size() + 1);
    for (const TArtist& artist : *Artists)
        FirstDisc.push_back(FirstDisc.back() + static_cast<std::uint32_t>(artist.CDs.size()));
    endResetModel();
}

void TCatalogueTreeModel::Clear() {
    beginResetModel();
    Described.Forget();
    Artists = nullptr;
    FirstDisc.clear();
    endResetModel();
}

std::uint32_t TCatalogueTreeModel::ArtistOfDisc(std::uint32_t disc) const {
    return static_cast<std::uint32_t>(std::upper_bound(FirstDisc.begin(), FirstDisc.end(), disc) -
                                      FirstDisc.begin() - 1);
}

const TCD& TCatalogueTreeModel::DiscOfTrack(const QModelIndex& track) const {
    const auto disc = static_cast<std::uint32_t>(track.internalId() - 1 - ArtistCount());
    const std::uint32_t artist = ArtistOfDisc(disc);
    return (*Artists)[artist].CDs[disc - FirstDisc[artist]];
}

int TCatalogueTreeModel::Level(const QModelIndex& index) {
    if (!index.isValid()) return -1;
    const auto* model = static_cast<const TCatalogueTreeModel*>(index.model());
    const quintptr id = index.internalId();
    if (id == 0) return 0;
    return id <= model->ArtistCount() ? 1 : 2;
}

std::string_view TCatalogueTreeModel::NodeName(const QModelIndex& index) const {
    switch (Level(index)) {
    case 0:
        return (*Artists)[static_cast<std::size_t>(index.row())].Name;
    case 1:
        return (*Artists)[index.internalId() - 1].CDs[static_cast<std::size_t>(index.row())].Title();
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
        const std::size_t artist = parent.internalId() - 1;
        return createIndex(
            row, 0, quintptr{1} + ArtistCount() + FirstDisc[artist] + static_cast<quintptr>(parent.row()));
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
        const auto disc = static_cast<std::uint32_t>(child.internalId() - 1 - ArtistCount());
        const std::uint32_t artist = ArtistOfDisc(disc);
        return createIndex(static_cast<int>(disc - FirstDisc[artist]), 0, quintptr{1} + artist);
    }
    default:
        return {};
    }
}

int TCatalogueTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    switch (Level(parent)) {
    case -1:
        return static_cast<int>(ArtistCount());
    case 0:
        return static_cast<int>((*Artists)[static_cast<std::size_t>(parent.row())].CDs.size());
    case 1:
        return NamedTrackCount(
            (*Artists)[parent.internalId() - 1].CDs[static_cast<std::size_t>(parent.row())]);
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
    const TCD& disc = DiscOfTrack(index);
    const std::size_t slot = SlotOfShownTrack(disc, index.row());
    return ToQString(TrackNodeText(slot, disc.Tracks[slot]));
}

Qt::ItemFlags TCatalogueTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Level(index) == 2) flags |= Qt::ItemNeverHasChildren;
    return flags;
}
