// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Opening another database from the window, driven as a person drives it:
// Ctrl+O and the corner button with the open dialog and its code page, a
// file dropped on the window, the General group's menu for another code
// page, the files opened last, an unreadable file, and the empty start.
#include "AppTestSupport.h"

#include "app/models/TSearchResultModel.h"
#include "app/system/MessageBox.h"
#include "app/system/OpenFileDialog.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

// Boxes recorded, not shown, for the life of the object.
struct TBoxes {
    TBoxes() {
        SetMessageBoxRecorder([this](const QMessageBox& box) { Texts << box.text(); });
    }
    ~TBoxes() { SetMessageBoxRecorder({}); }
    QStringList Texts;
};

// The open dialog answered with `path`, the code page chosen in its box with
// the keyboard (`downs` steps from "Automatic"); empty: cancelled.
struct TChooser {
    explicit TChooser(QString path, int downs = 0) {
        SetOpenDialogChooser(
            [this, path, downs](QFileDialog& dialog, QComboBox& box) -> std::optional<QString> {
                Shown = true;
                Title = dialog.windowTitle();
                Choices = box.count();
                box.setFocus();
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(&box, Qt::Key_Down);
                if (path.isEmpty()) return std::nullopt;
                return path;
            });
    }
    ~TChooser() { SetOpenDialogChooser({}); }
    bool Shown = false;
    QString Title;
    int Choices = 0;
};

QString Write(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// Russian names in 1251: "Алёна", "Песни".
const std::string Cyrillic =
    "[1]\r\nartist=\xC0\xEB\xB8\xED\xE0\r\ntitle=\xCF\xE5\xF1\xED\xE8\r\nnumtracks=2\r\n"
    "0=\xC1\xE5\xEB\xE0\xFF \xED\xEE\xF7\xFC\r\n1=\xCB\xE5\xF2\xEE\r\n";
const std::string Western = "[1]\r\nartist=Bj\xF6rk\r\ntitle=Post\r\nnumtracks=1\r\n0=Army of Me\r\n"
                            "[2]\r\nartist=Abba\r\ntitle=Gold\r\nsingle=1\r\nnumtracks=0\r\n";

QString FirstArtist(TFMain& main) {
    return main.TreeView1->Items().index(0, 0).data().toString();
}

TEST(OpenDatabase, CtrlOOpensTheChosenFileInTheChosenPage) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    QTemporaryDir dir;
    const QString cyrillic = Write(dir, "cdplayer.ini", Cyrillic);
    const auto viewer = StartOver(Western);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // A search made on the old catalogue is gone with it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.SEdit->setText("army");
    main.SButtonClick();
    ASSERT_EQ(main.SResults->rowCount(), 1);

    {
        TChooser chooser(cyrillic); // Automatic: found from the text
        QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(chooser.Shown); // the button's key clicks it a moment later
        EXPECT_EQ(chooser.Title, "Open a database");
        EXPECT_EQ(chooser.Choices, 16); // Automatic and the 15 pages
    }
    EXPECT_EQ(FirstArtist(main), QString::fromUtf8("Алёна"));
    EXPECT_EQ(main.Catalogue->CodePage().Number(), 1251u);
    EXPECT_EQ(main.GLabel2->Caption(), "CDs: 1");
    EXPECT_EQ(main.ListBox1->Items().Count(), 1);
    EXPECT_EQ(main.ListBox3->Items().Count(), 1);
    EXPECT_EQ(main.SResults->rowCount(), 0);
    EXPECT_EQ(main.SLabel4->Caption(), "Found: 0");
    EXPECT_EQ(main.SEdit->text(), "");
    EXPECT_TRUE(main.GLabel1->toolTip().contains(QDir::toNativeSeparators(cyrillic)))
        << main.GLabel1->toolTip().toStdString();
    EXPECT_TRUE(main.GLabel1->toolTip().contains("Windows-1251"));
    EXPECT_EQ(main.GLabel1->accessibleDescription(), main.GLabel1->toolTip());

    // The corner button, and in the dialog the fourth page down: 1252.
    {
        TChooser chooser(cyrillic, 4);
        QToolButton* button = Control<QToolButton>(main, "SpeedButton3");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->accessibleName(), "Open a database");
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(chooser.Shown);
    }
    EXPECT_EQ(main.Catalogue->CodePage().Number(), 1252u);
    EXPECT_EQ(FirstArtist(main), QString::fromUtf8("Àë¸íà"));
    // Remembered: the file opened again without a choice is read in 1252.
    EXPECT_EQ(main.RecentFiles().front().CodePage, 1252u);
    ASSERT_TRUE(main.OpenDatabase(cyrillic, platform::AutoCodePage));
    EXPECT_EQ(main.Catalogue->CodePage().Number(), 1252u);
    // Cancelled: nothing changes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    {
        TChooser chooser{QString()};
        QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(chooser.Shown);
    }
    EXPECT_EQ(main.Catalogue->CodePage().Number(), 1252u);
    EXPECT_TRUE(recorder.Boxes.isEmpty()) << recorder.Boxes.join("\n").toStdString();
}

TEST(OpenDatabase, AFileThatCannotBeReadLeavesTheCatalogueShown) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TBoxes boxes;
    QTemporaryDir dir;
    const auto viewer = StartOver(Western);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const FOLIODB* before = main.Catalogue.get();
    const QString missing = QDir(dir.path()).filePath("gone.ini");
    QStringList paths = {missing, dir.path()};
#ifdef __linux__
    paths << "/proc/self/mem"; // opens, and its read fails (EIO)
#endif
    for (const QString& path : paths) {
        TChooser chooser(path);
        QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(chooser.Shown);
        EXPECT_EQ(main.Catalogue.get(), before);
        EXPECT_EQ(FirstArtist(main), "Abba");
        ASSERT_FALSE(boxes.Texts.isEmpty());
        EXPECT_TRUE(boxes.Texts.back().startsWith("Cannot read the database " + path))
            << boxes.Texts.back().toStdString();
    }
#ifdef __linux__
    EXPECT_EQ(boxes.Texts.back(), "Cannot read the database /proc/self/mem: Input/output error");
#endif
}

TEST(OpenDatabase, ADroppedFileIsOpened) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    QTemporaryDir dir;
    const QString cyrillic = Write(dir, "CDPLAYER.INI", Cyrillic);
    const auto viewer = StartOver(Western);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(cyrillic)});
    const QPoint at = main.TreeView1->mapTo(&main, QPoint(20, 20));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QTRY_COMPARE(FirstArtist(main), QString::fromUtf8("Алёна"));
    // Two files at once, or something that is no file: refused.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(cyrillic), QUrl::fromLocalFile(cyrillic)});
    QDragEnterEvent refused(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(&main, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST(OpenDatabase, TheGeneralGroupsMenuReadsTheFileInAnotherPage) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    QTemporaryDir dir;
    const QString cyrillic = Write(dir, "cdplayer.ini", Cyrillic);
    const auto viewer = StartOver(Western);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_TRUE(main.OpenDatabase(cyrillic, platform::AutoCodePage));
    ASSERT_EQ(main.Catalogue->CodePage().Number(), 1251u);
    // A right click on the group, then the menu by keys: "Automatic", 874,
    // 1250, 1251, 1252: four steps down from the first entry.
    bool chose = false;
    QTimer::singleShot(0, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        chose = true;
    });
    // What the system sends on a right click.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), main.GLabel2->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(main.GLabel2, &click);
    EXPECT_TRUE(chose);
    QTRY_COMPARE(main.Catalogue->CodePage().Number(), 1252u);
    EXPECT_EQ(FirstArtist(main), QString::fromUtf8("Àë¸íà"));
    EXPECT_EQ(main.RecentFiles().front().CodePage, 1252u);
    // "Automatic", the first entry, finds the page again, though 1252 is remembered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTimer::singleShot(0, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(4, 4), main.GLabel1->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(main.GLabel1, &again);
    QTRY_COMPARE(main.Catalogue->CodePage().Number(), 1251u);
    EXPECT_EQ(FirstArtist(main), QString::fromUtf8("Алёна"));
}

TEST(OpenDatabase, TheLastEightFilesAreKeptAndAMissingOneDropped) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TBoxes boxes;
    QTemporaryDir dir;
    const auto viewer = StartOver(Western);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QStringList paths;
    for (int i = 0; i < 10; ++i) {
        paths << Write(dir, ("db" + std::to_string(i) + ".ini").c_str(), Western);
        ASSERT_TRUE(main.OpenDatabase(paths.back(), i == 3 ? 1250u : platform::AutoCodePage));
    }
    std::vector<TFMain::TRecentFile> recent = main.RecentFiles();
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent.front().Path, QFileInfo(paths[9]).absoluteFilePath());
    EXPECT_EQ(recent.back().Path, QFileInfo(paths[2]).absoluteFilePath());
    EXPECT_EQ(recent[6].CodePage, 1250u);
    // Offered in the corner button's menu, by a right click and the keys:
    // the second entry is the file opened before the last.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QToolButton* button = Control<QToolButton>(main, "SpeedButton3");
    ASSERT_TRUE(button);
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (const QAction* action : menu->actions())
            entries << action->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &click);
    ASSERT_EQ(entries.size(), 8);
    EXPECT_TRUE(entries[1].contains(QDir::toNativeSeparators(recent[1].Path))) << entries[1].toStdString();
    QTRY_COMPARE(main.DatabasePath, recent[1].Path);
    // One of them removed from its folder: opening it says so, and it goes from the list.
    QFile::remove(paths[5]);
    EXPECT_FALSE(main.OpenDatabase(paths[5], platform::AutoCodePage));
    ASSERT_FALSE(boxes.Texts.isEmpty());
    recent = main.RecentFiles();
    EXPECT_EQ(recent.size(), 7u);
    for (const TFMain::TRecentFile& file : recent)
        EXPECT_NE(file.Path, QFileInfo(paths[5]).absoluteFilePath());
}

TEST(OpenDatabase, TheBigArtistsThreadIsStoppedBeforeTheOldCatalogueGoes) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    QTemporaryDir dir;
    // Artists big enough for the track orders' thread, opened one after the other.
    std::string big;
    for (int d = 0; d < 60; ++d) {
        big += "[" + std::to_string(d) + "]\nartist=Label\ntitle=T" + std::to_string(d) + "\nnumtracks=400\n";
        for (int t = 0; t < 400; ++t)
            big += std::to_string(t) + "=Track " + std::to_string((d * 7919 + t * 104729) % 100000) + "\n";
    }
    const QString first = Write(dir, "a.ini", big);
    const QString second = Write(dir, "b.ini", big);
    const auto viewer = StartOver(Western);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(main.OpenDatabase(round % 2 ? second : first, platform::AutoCodePage));
        main.ListBox1->setCurrentIndex(main.ListBox1->model()->index(0, 0));
    }
    main.ListBox1Click();
    EXPECT_EQ(main.ListBox2->Items().Count(), 24000);
}

TEST(OpenDatabase, AnEmptyStartSaysSoOnTheTreePage) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    QTemporaryDir dir;
    const QString here = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const TSetEnvironment prefix("WINEPREFIX", dir.path().toLocal8Bit().constData());
    const auto viewer = StartViewer(std::nullopt, platform::AutoCodePage);
    QDir::setCurrent(here);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TLabel* note = Control<TLabel>(main, "EmptyNote");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->Caption(), "No cdplayer.ini found. Open one with Ctrl+O or drop it here.");
    EXPECT_EQ(note->accessibleName(), note->Caption());
    ASSERT_TRUE(main.OpenDatabase(Write(dir, "x.ini", Western), platform::AutoCodePage));
    EXPECT_FALSE(note->isVisible());
}

} // namespace
