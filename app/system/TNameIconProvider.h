// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Icons and type names for a file list, found from the names alone. The
// toolkit's own provider reads a file whose name says nothing, to guess its
// type from its first bytes: in /proc such a read can wait for ever
// (/proc/kmsg), and no file list should open every file it shows.
#include <QFileIconProvider>

class TNameIconProvider : public QFileIconProvider {
  public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The one provider the program's file dialogs share.
    static TNameIconProvider* Shared();
};
