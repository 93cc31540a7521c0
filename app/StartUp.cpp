// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/StartUp.h"

#include "ApplicationIcon.h"

#include "app/TAboutBox.h"
#include "app/TFLoader.h"
#include "app/TFMain.h"
#include "app/models/ArtistTrackOrders.h"
#include "app/system/AnsiQString.h"
#include "app/system/FilePath.h"
#include "app/system/MessageBox.h"
#include "app/system/TApplication.h"
#include "app/system/WaitUntilShown.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"
#include "db/SummaryTexts.h"

#include <QApplication>

#include <cstring>

TViewer::~TViewer() {
    if (FMain == Main.get()) FMain = nullptr;
    if (AboutBox == About.get()) AboutBox = nullptr;
}

void ShowGeneralGroup(TFMain& main) {
    const FOLIODB& db = *main.Catalogue;
    main.GLabel2->SetCaption(QString::fromStdString(DiscsText(db.DiscCount, db.SingleCount)));
    main.GLabel3->SetCaption(QString::fromStdString(TracksText(db.TrackCount)));
    main.GLabel4->SetCaption(QString::fromStdString(ArtistsText(db.ArtistCount)));
}

std::unique_ptr<TViewer> StartUp(const FOLIODB::TIniSource& source) {
    auto viewer = std::make_unique<TViewer>();
    std::unique_ptr<TFLoader> loader;
    const bool done = RunGuarded([&] {
        SetApplicationTitle("TUNEFOLIO");
        QApplication::setWindowIcon(ApplicationIcon());
        // Lets a Wayland desktop match the window to its desktop entry.
        QGuiApplication::setDesktopFileName("com.example.tunefolio");
        viewer->Main = std::make_unique<TFMain>();
        FMain = viewer->Main.get();
        loader = std::make_unique<TFLoader>();
        FLoader = loader.get();
        viewer->About = std::make_unique<TAboutBox>();
        AboutBox = viewer->About.get();

        // Shown and painted completely; user input stays queued until the message loop runs.
        WaitUntilShown(*FLoader, 500);
        FLoader->repaint();
        TLoadProgress& progress = FLoader->Progress();
        FMain->TakeCatalogue(source ? std::make_unique<FOLIODB>(progress, source)
                                    : std::make_unique<FOLIODB>(progress),
                             *FLoader);
    });
    FLoader = nullptr;
    loader.reset();
    if (!done) return nullptr;
    return viewer;
}

std::unique_ptr<TViewer> StartViewer(const std::optional<std::string>& file,
                                     platform::TCodePageChoice codePage) {
    std::string failure;
    std::string path;
    bool found = false;
    const FOLIODB::TIniSource source = [&]() {
        TIni ini = file ? TIni::FromPath(*file, codePage) : TIni("cdplayer.ini", codePage);
        if (file && !ini.Opened()) failure = *file + ": " + ini.OpenError().message();
        path = ini.FileName;
        found = ini.Opened();
        return ini;
    };
    auto viewer = StartUp(source);
    if (viewer) {
        viewer->Main->DatabasePath = FilePathText(path);
        viewer->Main->DatabaseChoice = codePage;
        viewer->Main->DatabaseFound = found;
        viewer->Main->ShowDatabaseLocation();
        if (found && file) viewer->Main->RememberFile(viewer->Main->DatabasePath, codePage);
    }
    if (viewer && !failure.empty())
        ShowMessageBox(nullptr, ApplicationTitle(),
                       QStringLiteral("Cannot read the database %1").arg(FilePathText(failure)),
                       QMessageBox::Warning);
    return viewer;
}
