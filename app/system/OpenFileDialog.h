// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The open-file dialog for a database, with the choice of its code page:
// made each time it is shown, drawn like the save dialog (names only, no
// file opened to draw the list).
#include "platform/FileCodePage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QFileDialog;
class QWidget;

struct TOpenChoice {
    QString Path;
    platform::TCodePageChoice CodePage = platform::AutoCodePage;
};

// "Automatic", then each page by its script: "Cyrillic (Windows-1251)",
// "Japanese (Shift JIS, 932)", ...; the same order as TCodePage::Numbers.
QString CodePageCaption(platform::TCodePageChoice choice);

// Shows the dialog in `folder` with the folders of the recent files (full
// paths) among its places to go and `codePage` chosen. Nothing when cancelled.
std::optional<TOpenChoice> ExecuteOpenDialog(QWidget* owner, const QString& folder, const QStringList& recent,
                                             platform::TCodePageChoice codePage);

// Tests choose instead of the user: while set, the chooser gets the dialog
// and its code-page box, made and set up but not shown, and answers for it.
using TOpenDialogChooser = std::function<std::optional<QString>(QFileDialog& dialog, QComboBox& codePage)>;
void SetOpenDialogChooser(TOpenDialogChooser chooser);
