// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-viewer-probe --since NANOSECONDS [--clicks N] [--pause SECONDS] FILE
//
// Starts the viewer over FILE as its entry point does and prints
//   shown SECONDS        from NANOSECONDS (the starter's steady clock when it
//                        started this process) to the main window shown and
//                        painted with the tree filled;
//   click SECONDS...     each click on the artist with the most tracks in
//                        ListBox1, its track list filled and its first rows
//                        painted, the first at once after the window is
//                        shown, or after --pause SECONDS (events handled), as
//                        a user would;
//   laid out SECONDS...  each click to the whole track list laid out, events
//                        handled meanwhile (a list of millions is laid out in
//                        batches between events after its first rows show);
//   artist TRACKS        that artist's number of tracks.
// The user's settings go to a folder of its own, removed at the end.
#include "app/StartUp.h"
#include "app/TFMain.h"
#include "app/system/TApplication.h"
#include "app/system/WaitUntilShown.h"
#include "app/widgets/TListBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double SecondsSince(long long startNanoseconds) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() -
                               startNanoseconds) /
           1e9;
}

void PaintNow(QWidget& window) {
    WaitUntilShown(window, 10000);
    QCoreApplication::processEvents();
    window.repaint();
}

// The row of the artist with the most non-empty tracks.
int LargestArtistRow(const TFMain& main) {
    const TListBoxModel& items = main.ListBox1->Items();
    int best = -1;
    int most = -1;
    for (int row = 0; row < items.Count(); ++row) {
        const int tracks = main.Catalogue->ArtistTrackCount(items.Item(row));
        if (tracks > most) {
            most = tracks;
            best = row;
        }
    }
    return best;
}

// Selecting the row runs ListBox1Click, as a click does; done when the
// track list's first row has its place and the window is painted.
void Click(TFMain& main, int row) {
    main.ListBox1->SetItemIndex(row);
    main.repaint();
    const TListBox& tracks = *main.ListBox2;
    while (tracks.Items().Count() > 0 && tracks.visualRect(tracks.Items().index(0)).isEmpty()) {
        QCoreApplication::processEvents();
        main.repaint();
    }
}

// Handles events until the track list is laid out whole.
void WaitUntilLaidOut(const TListBox& list) {
    while (!list.LaidOut())
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    long long since = 0;
    int clicks = 5;
    double pause = 0;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--since" && i + 1 < argc) {
            since = std::stoll(argv[++i]);
        } else if (arg == "--clicks" && i + 1 < argc) {
            clicks = std::stoi(argv[++i]);
        } else if (arg == "--pause" && i + 1 < argc) {
            pause = std::stod(argv[++i]);
        } else {
            file = arg;
        }
    }
    if (file.empty() || since == 0) {
        std::fprintf(
            stderr,
            "usage: tunefolio-viewer-probe --since NANOSECONDS [--clicks N] [--pause SECONDS] FILE\n");
        return 2;
    }

    // A folder of its own where none is set, which Qt would warn about at every start.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // Read from here on, as the viewer's entry point does.
    TViewerStart start(file, platform::AutoCodePage);
    TApplication application(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const std::unique_ptr<TViewer> viewer = StartViewer(start);
    if (!viewer) return 1;
    TFMain& main = *viewer->Main;
    main.show();
    PaintNow(main);
    std::printf("shown %.9f\n", SecondsSince(since));

    main.PageControl1->setCurrentWidget(main.TabSheet2);
    QCoreApplication::processEvents();
    const int largest = LargestArtistRow(main);
    if (largest < 0) return 1;
    const int other = largest == 0 ? main.ListBox1->Items().Count() - 1 : 0;
    QElapsedTimer paused;
    paused.start();
    while (paused.elapsed() < static_cast<qint64>(pause * 1000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::vector<double> clicked, laidOut;
    for (int run = 0; run < clicks; ++run) {
        Click(main, other); // so that each measured click changes the list
        WaitUntilLaidOut(*main.ListBox2);
        QElapsedTimer click;
        click.start();
        Click(main, largest);
        clicked.push_back(static_cast<double>(click.nsecsElapsed()) / 1e9);
        WaitUntilLaidOut(*main.ListBox2);
        laidOut.push_back(static_cast<double>(click.nsecsElapsed()) / 1e9);
    }
    std::printf("click");
    for (const double seconds : clicked)
        std::printf(" %.9f", seconds);
    std::printf("\nlaid out");
    for (const double seconds : laidOut)
        std::printf(" %.9f", seconds);
    const int tracks = main.Catalogue->ArtistTrackCount(main.ListBox1->Items().Item(largest));
    std::printf("\nartist %d\n", tracks);
    // A click that did not fill the track list measured nothing.
    return main.ListBox2->Items().Count() == tracks ? 0 : 1;
}
