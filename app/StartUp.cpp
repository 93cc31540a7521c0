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
#include <QLocale>

#include <cstring>
#include <utility>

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

namespace {

// The title and icon, the main window (its creation handler run), the
// loading window and the About box.
void MakeWindows(TViewer& viewer, std::unique_ptr<TFLoader>& loader) {
    SetApplicationTitle("TUNEFOLIO");
    QApplication::setWindowIcon(ApplicationIcon());
    // Lets a Wayland desktop match the window to its desktop entry.
    QGuiApplication::setDesktopFileName("com.example.tunefolio");
    viewer.Main = std::make_unique<TFMain>();
    FMain = viewer.Main.get();
    loader = std::make_unique<TFLoader>();
    FLoader = loader.get();
    viewer.About = std::make_unique<TAboutBox>();
    AboutBox = viewer.About.get();
}

void ShowLoader() {
    // Shown and painted completely; user input stays queued until the message loop runs.
    WaitUntilShown(*FLoader, 500);
    FLoader->repaint();
}

} // namespace

std::unique_ptr<TViewer> StartUp(const FOLIODB::TIniSource& source) {
    auto viewer = std::make_unique<TViewer>();
    std::unique_ptr<TFLoader> loader;
    const bool done = RunGuarded([&] {
        MakeWindows(*viewer, loader);
        ShowLoader();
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

std::unique_ptr<TViewer> StartUp(TBackgroundLoad& load) {
    auto viewer = std::make_unique<TViewer>();
    std::unique_ptr<TFLoader> loader;
    // The locale's data made here, before the load's thread reads it to sort.
    (void)QLocale();
    load.AllowSorting();
    const bool done = RunGuarded([&] {
        MakeWindows(*viewer, loader);
        // A load already done needs no loading window: it would only flash.
        if (!load.Done()) {
            load.PassOn(FLoader->Progress());
            ShowLoader();
            load.Follow(FLoader->Progress());
        }
        FMain->TakeCatalogue(load.TakeCatalogue(), *FLoader, load.TakeSortedArtists(),
                             load.TakeTrackOrders());
    });
    FLoader = nullptr;
    loader.reset();
    if (!done) return nullptr;
    return viewer;
}

TViewerStart::TViewerStart(std::optional<std::string> file, platform::TCodePageChoice codePage)
    : File(std::move(file)), CodePage(codePage), Load([this] {
          TIni ini = File ? TIni::FromPath(*File, CodePage) : TIni("cdplayer.ini", CodePage);
          if (File && !ini.Opened()) Failure = *File + ": " + ini.OpenError().message();
          Path = ini.FileName;
          Found = ini.Opened();
          return ini;
      }) {}

std::unique_ptr<TViewer> StartViewer(const std::optional<std::string>& file,
                                     platform::TCodePageChoice codePage) {
    TViewerStart start(file, codePage);
    return StartViewer(start);
}

std::unique_ptr<TViewer> StartViewer(TViewerStart& start) {
    auto viewer = StartUp(start.Load);
    if (viewer) {
        viewer->Main->DatabasePath = FilePathText(start.Path);
        viewer->Main->DatabaseChoice = start.CodePage;
        viewer->Main->DatabaseFound = start.Found;
        viewer->Main->ShowDatabaseLocation();
        if (start.Found && start.File) viewer->Main->RememberFile(viewer->Main->DatabasePath, start.CodePage);
    }
    if (viewer && !start.Failure.empty())
        ShowMessageBox(nullptr, ApplicationTitle(),
                       QStringLiteral("Cannot read the database %1").arg(FilePathText(start.Failure)),
                       QMessageBox::Warning);
    return viewer;
}
