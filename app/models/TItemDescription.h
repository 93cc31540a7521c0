// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What a screen reader says after an item's name and state: the item's
// accessible description. A view describes each item it selects with what
// the selection showed in the information panel, which is the same each
// time the item is selected; the texts are kept, as a screen reader may ask
// for an item's after the user has moved on, until the list is refilled.
#include <QHash>
#include <QPersistentModelIndex>
#include <QString>

class QAbstractItemView;

class TItemDescription {
  public:
    QString For(const QModelIndex& index) const { return Texts.value(QPersistentModelIndex(index)); }

    // Describes `index` of `view`'s model and tells the bus, so that a reader
    // that asked before hears the new text and not a kept one.
    void Set(QAbstractItemView& view, const QModelIndex& index, const QString& text);
    // For a list about to be refilled.
    void Forget() { Texts.clear(); }

  private:
    QHash<QPersistentModelIndex, QString> Texts;
};
