// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Search page: Find runs the expression over every track of the catalogue;
// the results can be saved as the Report page saves a report.
#include "app/TFMain.h"
#include "app/controls/AnsiText.h"
#include "app/controls/MessageBox.h"
#include "app/controls/SaveFileDialog.h"
#include "app/controls/Shell.h"
#include "app/controls/TLabel.h"
#include "app/controls/TSearchResultModel.h"
#include "report/Export.h"
#include "report/PresetName.h"
#include "report/Report.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

void TFMain::SButtonClick() {
    SButton->setEnabled(false);
    // Disabling the focused edit box would send the focus on to the next
    // control; it stays in the box, as the user goes on typing there.
    const bool editHadFocus = SEdit->hasFocus();
    SEdit->setEnabled(false);
    SResults->Clear();
    const std::string expression = ToAnsi(SEdit->text());
    SResults->BeginUpdate();
    const std::int64_t found = Catalogue->SearchTracks(expression, *SResults);
    SResults->EndUpdate();
    SLabel4->SetCaption(found < 0 ? QStringLiteral("Error: could not parse search string")
                                  : QStringLiteral("Found: ") + QString::number(found));
    LastSearch = expression;
    SSaveAction->setEnabled(SResults->Count() > 0);
    SButton->setEnabled(true);
    SEdit->setEnabled(true);
    if (editHadFocus) SEdit->setFocus();
}

void TFMain::SEditKeyUp(int key, Qt::KeyboardModifiers, bool isAutoRepeat) {
    // The shift keys do not matter; a held key's repeats are no releases.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !isAutoRepeat && SButton->isEnabled())
        SButtonClick();
}

void TFMain::SListBoxSaveClick() {
    if (SResults->Count() == 0) return;
    const QString folder = SaveDialog1.InitialDir.isEmpty() ? QDir::currentPath() : SaveDialog1.InitialDir;
    SaveDialog1.FileName = ToQString(SearchResultsPresetName);
    const std::optional<QString> chosen = ExecuteSaveDialog(this, SaveDialog1, folder);
    if (!chosen) return;

    // The found tracks, in the list's order, for whichever file type was chosen.
    const std::vector<TSearchResult>& results = SResults->All();
    const TSlotWalk found = [&results](const TSlotSink& sink) {
        for (const TSearchResult& result : results)
            sink(*result.Artist, *result.Disc, result.Track);
    };
    const std::string path = QFile::encodeName(*chosen).toStdString();
    std::error_code error;
    bool written = false;
    // The Report page's file types, in its order: HTML, CSV, JSON.
    if (SaveDialog1.FilterIndex == 2 || SaveDialog1.FilterIndex == 3) {
        TExportOptions options;
        options.Format = SaveDialog1.FilterIndex == 2 ? TExportFormat::Csv : TExportFormat::Json;
        options.Tracks = found;
        written = WriteExport(*Catalogue, options, path, error);
    } else {
        written = WriteFoundReport(*Catalogue, LastSearch, found, path, error);
    }
    if (!written) {
        ShowMessageBox(this, "Error",
                       "Could not write the results to " + *chosen + ": " +
                           QString::fromLocal8Bit(error.message()),
                       QMessageBox::Critical);
        return;
    }
    SaveDialog1.InitialDir = QFileInfo(*chosen).absolutePath();
    ShellOpen(*chosen);
}
