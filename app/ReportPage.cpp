// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Report page: all artists or the selected one, written to a file of the
// user's choice and handed to the shell to open.
#include "app/SaveTypes.h"
#include "app/TFMain.h"
#include "app/system/AnsiQString.h"
#include "app/system/FilePath.h"
#include "app/system/MessageBox.h"
#include "app/system/SaveFileDialog.h"
#include "app/system/Shell.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "report/Export.h"
#include "report/PresetName.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

void TFMain::BuildReportPage() {
    TabSheet4 = NewPage("TabSheet4", "Report");
    auto* anchors = new TAnchors(TabSheet4, PageSize);
    ListBox3 = new TListBox(false, TabSheet4);
    ListBox3->setObjectName("ListBox3");
    ListBox3->setAccessibleName("Artists");
    ListBox3->setEnabled(false);
    anchors->Place(ListBox3, QRect(8, 8, 305, 329), akAll);
    RLabel1 = NewLabel(TabSheet4, "RLabel1", "Option");
    RLabel1->AutoSize = true;
    RLabel1->SetBold(true);
    anchors->PlaceSized(RLabel1, QPoint(328, 16), akTopRight);
    RRadioButton1 = new QRadioButton("Report all", TabSheet4);
    RRadioButton1->setObjectName("RRadioButton1");
    RRadioButton1->setChecked(true);
    anchors->Place(RRadioButton1, QRect(336, 32, 137, 17), akTopRight);
    RRadioButton2 = new QRadioButton("Report selected artist", TabSheet4);
    RRadioButton2->setObjectName("RRadioButton2");
    anchors->Place(RRadioButton2, QRect(336, 48, 137, 17), akTopRight);
    RButton = new QPushButton("Report", TabSheet4);
    RButton->setObjectName("RButton");
    anchors->Place(RButton, QRect(328, 80, 75, 25), akTopRight);
    setTabOrder(ListBox3, RRadioButton1);
    setTabOrder(RRadioButton1, RRadioButton2);
    setTabOrder(RRadioButton2, RButton);
    connect(RRadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RRadioButton1Click();
    });
    connect(RRadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RRadioButton2Click();
    });
    connect(RButton, &QPushButton::clicked, this, [this] { RButtonClick(); });
}

void TFMain::RRadioButton1Click() {
    ListBox3->setEnabled(false);
}

void TFMain::RRadioButton2Click() {
    ListBox3->setEnabled(true);
}

void TFMain::RButtonClick() {
    const bool allArtists = RRadioButton1->isChecked();
    const int selected = ListBox3->ItemIndex();
    if (!allArtists && selected < 0) {
        ShowMessageBox(this, "Error", "Please select an artist");
        return;
    }
    const std::string_view artist = allArtists ? std::string_view() : ListBox3->Items().Item(selected);

    // The dialog opens where the last report was written, else in the current
    // folder; the name is preset anew, and the type is the report's again.
    const QString folder = SaveDialog1.InitialDir.isEmpty() ? QDir::currentPath() : SaveDialog1.InitialDir;
    SaveDialog1.FileName = allArtists ? ToQString(AllArtistsPresetName)
                                      : ToQString(ArtistPresetName(artist, Catalogue->CodePage()));
    SaveDialog1.FilterIndex = 1;
    const std::optional<QString> chosen = ExecuteSaveDialog(this, SaveDialog1, folder);
    if (!chosen) return;

    // The dialog's file types after the first, the HTML report: the same
    // scope as data.
    const std::string path = FilePathBytes(*chosen);
    std::error_code error;
    bool written = false;
    if (const std::optional<TExportFormat> format = ExportFormatOfType(SaveDialog1.FilterIndex)) {
        TExportOptions options;
        options.Format = *format;
        options.Artist = allArtists ? nullptr : Catalogue->FindArtist(artist);
        written = WriteExport(*Catalogue, options, path, error);
    } else {
        written = allArtists ? WriteReport(*Catalogue, path, error)
                             : WriteArtistReport(*Catalogue, artist, path, error);
    }
    OpenWritten(*chosen, written, error, "the report");
}

void TFMain::OpenWritten(const QString& chosen, bool written, const std::error_code& error,
                         const QString& what) {
    if (!written) {
        ShowMessageBox(this, "Error",
                       "Could not write " + what + " to " + chosen + ": " +
                           QString::fromLocal8Bit(error.message()),
                       QMessageBox::Critical);
        return;
    }
    SaveDialog1.InitialDir = QFileInfo(chosen).absolutePath();
    ShellOpen(chosen);
}
