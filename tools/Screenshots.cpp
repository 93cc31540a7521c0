// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Writes pictures of the viewer for the documentation: the loading window
// and each page with a selection, over the database of the current folder,
// and the About box.
// A program of its own over the viewer's start-up, so the viewer itself
// carries no switch for it. Usage:
//   tunefolio-screenshots OUTPUT-FOLDER
//   tunefolio-screenshots OUTPUT-FOLDER NAME DATABASE CODEPAGE EXPRESSION
// The second form writes only NAME-tree.png and NAME-search.png, of a
// sample in another code page.
#include "app/StartUp.h"
#include "app/TAboutBox.h"
#include "app/TFLoader.h"
#include "app/TFMain.h"
#include "app/controls/TApplication.h"
#include "app/controls/TListBox.h"
#include "app/controls/TTreeView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

#include <cstdio>

namespace {

void Settle(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool Save(QWidget& window, const QDir& folder, const char* name) {
    Settle(window);
    const QString path = folder.filePath(name);
    if (window.grab().toImage().save(path)) return true;
    std::fprintf(stderr, "tunefolio-screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

// The disc that fills most of the panel: a note, flags, a disc number.
QModelIndex RichestDisc(const TFMain& main) {
    const TCatalogueTreeModel& tree = main.TreeView1->Items();
    QModelIndex best;
    int bestScore = -1;
    for (int a = 0; a < tree.rowCount(); ++a) {
        const QModelIndex artist = tree.index(a, 0);
        for (int d = 0; d < tree.rowCount(artist); ++d) {
            const QModelIndex disc = tree.index(d, 0, artist);
            const std::string_view name = tree.NodeName(artist), title = tree.NodeName(disc);
            const FOLIODB& db = *main.Catalogue;
            const int score = (db.DiscNote(name, title, 1).empty() ? 0 : 2) +
                              int(db.DiscIsLive(name, title, 1)) + int(db.DiscIsSingle(name, title, 1)) +
                              int(db.DiscNumber(name, title, 1) != 0) + int(!name.empty());
            if (score > bestScore) {
                best = disc;
                bestScore = score;
            }
        }
    }
    return best;
}

int Row(const TListBox& list, std::string_view text) {
    for (int i = 0; i < list.Items().Count(); ++i)
        if (list.Items().Item(i) == text) return i;
    return 0;
}

void ShowRichestDisc(TFMain& main) {
    const QModelIndex disc = RichestDisc(main);
    main.TreeView1->expand(disc.parent());
    main.TreeView1->expand(disc);
    main.TreeView1->setCurrentIndex(disc);
}

void ShowSearch(TFMain& main, const QString& expression) {
    main.PageControl1->setCurrentWidget(main.TabSheet3);
    main.SEdit->setText(expression);
    main.SButton->click();
}

// The Tree and the Search page over one sample database.
int SamplePictures(const QDir& folder, const QString& name, const std::string& database, unsigned codePage,
                   const QString& expression) {
    const std::unique_ptr<TViewer> viewer = StartViewer(database, codePage);
    if (!viewer) return 1;
    TFMain& main = *viewer->Main;
    main.show();
    ShowRichestDisc(main);
    bool saved = Save(main, folder, qPrintable(name + "-tree.png"));
    ShowSearch(main, expression);
    saved = Save(main, folder, qPrintable(name + "-search.png")) && saved;
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr,
                     "usage: tunefolio-screenshots OUTPUT-FOLDER [NAME DATABASE CODEPAGE EXPRESSION]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (argc == 6) {
        const auto codePage = platform::ParseCodePageChoice(argv[4]);
        if (!codePage) {
            std::fprintf(stderr, "tunefolio-screenshots: code page: %s\n",
                         platform::AcceptedCodePages().c_str());
            return 2;
        }
        return SamplePictures(folder, QString::fromLocal8Bit(argv[2]), argv[3], *codePage,
                              QString::fromUtf8(argv[5]));
    }
    bool saved = true;
    const std::unique_ptr<TViewer> viewer = StartUp([&] {
        // The loading window as it stands when the catalogue is read and the tree is made.
        QObject::connect(&FMain->TreeView1->Items(), &QAbstractItemModel::modelAboutToBeReset,
                         [&] { saved = Save(*FLoader, folder, "loading.png") && saved; });
        return TIni("cdplayer.ini");
    });
    if (!viewer) return 1;
    TFMain& main = *viewer->Main;
    main.show();

    ShowRichestDisc(main);
    saved = Save(main, folder, "tree.png") && saved;

    main.PageControl1->setCurrentWidget(main.TabSheet2);
    main.ListBox1->SetItemIndex(Row(*main.ListBox1, "Coral & Quartz"));
    main.ListBox2->SetItemIndex(std::min(2, main.ListBox2->Items().Count() - 1));
    saved = Save(main, folder, "artist-tracks.png") && saved;

    ShowSearch(main, "(night | light) & !live");
    saved = Save(main, folder, "search.png") && saved;

    main.PageControl1->setCurrentWidget(main.TabSheet4);
    main.RRadioButton2->setChecked(true);
    main.ListBox3->SetItemIndex(3);
    saved = Save(main, folder, "report.png") && saved;

    // The About box, with the version block the build put into this program.
    AboutBox->show();
    saved = Save(*AboutBox, folder, "about-box.png") && saved;
    return saved ? 0 : 1;
}
