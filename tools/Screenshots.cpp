// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Writes pictures of the viewer for the documentation: the loading window
// and each page with a selection made by clicks and keys, over the database
// of the current folder, and the About box.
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
#include "app/system/TApplication.h"
#include "app/system/WaitUntilShown.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"
#include "tools/RealInput.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>

namespace {

void Settle(QWidget& window) {
    WaitUntilShown(window, 2000);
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

// Every selection is made by a click or a key, where a person makes it.
void ShowRichestDisc(TFMain& main) {
    const QModelIndex disc = RichestDisc(main);
    ClickExpander(*main.TreeView1, disc.parent());
    ClickExpander(*main.TreeView1, disc);
    ClickItem(*main.TreeView1, disc);
}

void ShowSearch(TFMain& main, const QString& expression) {
    ClickTab(*main.PageControl1, main.TabSheet3);
    QTest::mouseClick(main.SEdit, Qt::LeftButton);
    // Typed a character at a time with its text: keyClicks takes only ASCII.
    for (const QChar character : expression)
        QTest::sendKeyEvent(QTest::Click, main.SEdit, Qt::Key_unknown, QString(character), Qt::NoModifier);
    QTest::keyClick(main.SEdit, Qt::Key_Return);
}

// The Tree and the Search page over one sample database.
int SamplePictures(const QDir& folder, const QString& name, const std::string& database, unsigned codePage,
                   const QString& expression) {
    const std::unique_ptr<TViewer> viewer = StartViewer(database, codePage);
    if (!viewer) return 1;
    TFMain& main = *viewer->Main;
    WaitUntilShown(main, 2000);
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
    QMetaObject::Connection loading;
    const std::unique_ptr<TViewer> viewer = StartUp([&] {
        // The loading window as it stands when the catalogue is read and the tree is made.
        loading = QObject::connect(&FMain->TreeView1->Items(), &QAbstractItemModel::modelAboutToBeReset,
                                   [&] { saved = Save(*FLoader, folder, "loading.png") && saved; });
        return TIni("cdplayer.ini");
    });
    // Once only: the tree is reset again when the window closes, after the
    // loading window has gone.
    QObject::disconnect(loading);
    if (!viewer) return 1;
    TFMain& main = *viewer->Main;
    WaitUntilShown(main, 2000);

    ShowRichestDisc(main);
    saved = Save(main, folder, "tree.png") && saved;

    ClickTab(*main.PageControl1, main.TabSheet2);
    ClickRow(*main.ListBox1, Row(*main.ListBox1, "Coral & Quartz"));
    ClickRow(*main.ListBox2, std::min(2, main.ListBox2->Items().Count() - 1));
    saved = Save(main, folder, "artist-tracks.png") && saved;

    ShowSearch(main, "(night | light) & !live");
    saved = Save(main, folder, "search.png") && saved;

    ClickTab(*main.PageControl1, main.TabSheet4);
    ClickButton(*main.RRadioButton2);
    ClickRow(*main.ListBox3, 3);
    saved = Save(main, folder, "report.png") && saved;

    // The About box as its button shows it, with the version block the build
    // put into this program; pictured once it is up, then closed with OK.
    QTimer::singleShot(0, [&] {
        saved = Save(*AboutBox, folder, "about-box.png") && saved;
        ClickButton(*AboutBox->OKButton);
    });
    ClickButton(*main.SpeedButton1);
    return saved ? 0 : 1;
}
