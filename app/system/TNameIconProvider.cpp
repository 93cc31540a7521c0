// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/TNameIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

QMimeType TypeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

QIcon TNameIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir()) return icon(Folder);
    if (!info.isFile()) return icon(File);
    const QMimeType type = TypeByName(info);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
}

QString TNameIconProvider::type(const QFileInfo& info) const {
    // Folders, drives and links are told apart by what the system says of
    // them, which reads no file; only a file's type needs the guess.
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType type = TypeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

TNameIconProvider* TNameIconProvider::Shared() {
    static TNameIconProvider provider;
    return &provider;
}
