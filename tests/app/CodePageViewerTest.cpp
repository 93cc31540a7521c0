// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The viewer over owners' files in other code pages: its command line, a
// file that cannot be read, and Cyrillic, Japanese and UTF-8 databases shown,
// sorted and searched as their owners wrote them.
#include "AppTestSupport.h"

#include "app/ViewerCommandLine.h"
#include "app/models/TCatalogueTreeModel.h"
#include "app/system/AnsiQString.h"
#include "app/system/FilePath.h"
#include "app/system/MessageBox.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

TEST(ViewerCommandLine, FileAndCodePage) {
    const struct {
        std::vector<std::string> Args;
        TViewerCommandLine::TAction Action;
        unsigned CodePage;
        const char* File;
        const char* Error; // a part of the message
    } cases[] = {
        {{}, TViewerCommandLine::kRun, 0, nullptr, ""},
        {{"/home/me/backup/cdplayer.ini"}, TViewerCommandLine::kRun, 0, "/home/me/backup/cdplayer.ini", ""},
        {{"--codepage", "1251", "a.ini"}, TViewerCommandLine::kRun, 1251, "a.ini", ""},
        {{"--codepage=932"}, TViewerCommandLine::kRun, 932, nullptr, ""},
        {{"--codepage", "auto", "--", "-odd.ini"}, TViewerCommandLine::kRun, 0, "-odd.ini", ""},
        {{"a.ini", "--help"}, TViewerCommandLine::kHelp, 0, nullptr, ""},
        {{"--version"}, TViewerCommandLine::kVersion, 0, nullptr, ""},
        {{"--codepage", "437"}, TViewerCommandLine::kUsageError, 0, nullptr, "auto, 874, 1250,"},
        {{"--codepage"}, TViewerCommandLine::kUsageError, 0, nullptr, "65001"},
        {{"a.ini", "b.ini"}, TViewerCommandLine::kUsageError, 0, nullptr, "one database"},
        {{"--db", "a.ini"}, TViewerCommandLine::kUsageError, 0, nullptr, "unknown option --db"},
    };
    for (const auto& c : cases) {
        const TViewerCommandLine line = ParseViewerCommandLine(c.Args);
        SCOPED_TRACE(testing::PrintToString(c.Args));
        EXPECT_EQ(line.Action, c.Action);
        if (line.Action != TViewerCommandLine::kRun) {
            EXPECT_NE(line.Error.find(c.Error), std::string::npos) << line.Error;
            continue;
        }
        EXPECT_EQ(line.CodePage, c.CodePage);
        EXPECT_EQ(line.File.has_value(), c.File != nullptr);
        if (c.File != nullptr && line.File) {
            EXPECT_EQ(*line.File, c.File);
        }
    }
}

// Message boxes are recorded as "caption: text", not shown.
class TBoxes {
  public:
    TBoxes() {
        SetMessageBoxRecorder(
            [this](const QMessageBox& box) { Shown << box.windowTitle() + ": " + box.text(); });
    }
    ~TBoxes() { SetMessageBoxRecorder({}); }
    QStringList Shown;
};

TEST(StartViewer, AFileThatCannotBeReadIsNamedThenTheCatalogueIsEmpty) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TBoxes boxes;
    QTemporaryDir folder;
    for (const QString& path : {folder.filePath("missing.ini"), folder.path()}) {
        boxes.Shown.clear();
        const auto viewer = StartViewer(path.toStdString(), platform::AutoCodePage);
        ASSERT_TRUE(viewer);
        ASSERT_EQ(boxes.Shown.size(), 1);
        EXPECT_TRUE(boxes.Shown[0].startsWith("TUNEFOLIO: Cannot read the database " + path + ": "))
            << boxes.Shown[0].toStdString();
        EXPECT_TRUE(boxes.Shown[0].endsWith("No such file or directory") ||
                    boxes.Shown[0].endsWith("Is a directory"))
            << boxes.Shown[0].toStdString();
        EXPECT_EQ(viewer->Main->GLabel2->Caption(), "CDs: 0");
        EXPECT_EQ(viewer->Main->ListBox1->Items().Count(), 0);
    }
}

// The FILE argument under names outside ASCII (and, on Windows, outside the
// ANSI code page) and longer than 260 characters: read under that name, and
// named as given when it cannot be.
TEST(StartViewer, TheFileIsReadUnderTheNameGiven) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TBoxes boxes;
    QTemporaryDir root;
    const QString hundred(100, 'd');
    for (const QString& name : {QString("Зоя Ёлкина"), QString("東京の音楽"), QString("Zoë Café"),
                                hundred + "/" + hundred + "/Длинный " + hundred}) {
        SCOPED_TRACE(name.toStdString());
        boxes.Shown.clear();
        ASSERT_TRUE(QDir(root.path()).mkpath(name));
        const QString path = root.filePath(name + "/cdplayer.ini");
        ASSERT_TRUE(QFile::copy(TUNEFOLIO_EXAMPLES "/cdplayer.ini", path));
        const auto viewer = StartViewer(FilePathBytes(path), platform::AutoCodePage);
        ASSERT_TRUE(viewer);
        EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.join("; ").toStdString();
        EXPECT_EQ(viewer->Main->GLabel2->Caption(), "CDs: 40 (singles: 6)");

        const QString missing = root.filePath(name + "/нет.ini");
        boxes.Shown.clear();
        const auto empty = StartViewer(FilePathBytes(missing), platform::AutoCodePage);
        ASSERT_EQ(boxes.Shown.size(), 1);
        EXPECT_TRUE(boxes.Shown[0].startsWith("TUNEFOLIO: Cannot read the database " + missing + ": "))
            << boxes.Shown[0].toStdString();
    }
}

QStringList Rows(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row)
        rows << model.index(row, 0, parent).data().toString();
    return rows;
}

// Clicks the row of `list` that shows `text`, where a person would.
void ClickRow(TListBox& list, const QString& text) {
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data().toString() != text) continue;
        ClickItem(list, model.index(row, 0));
        return;
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

QStringList Search(TFMain& main, const QString& expression) {
    ClickTab(*main.PageControl1, main.TabSheet3);
    main.SEdit->clear();
    // Typed as a keyboard layout sends text: one key event per character.
    for (const QChar character : expression) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(main.SEdit, &press);
        QApplication::sendEvent(main.SEdit, &release);
    }
    EXPECT_EQ(main.SEdit->text(), expression);
    ClickButton(*main.SButton);
    return Rows(*main.SListBox->model());
}

class CodePageViewer : public testing::Test {
  protected:
    std::unique_ptr<TViewer> Start(const char* sample, platform::TCodePageChoice codePage) {
        auto viewer = StartViewer(std::string(TUNEFOLIO_EXAMPLES) + "/" + sample, codePage);
        EXPECT_TRUE(viewer);
        EXPECT_TRUE(Boxes.Shown.isEmpty());
        if (viewer) viewer->Main->show();
        return viewer;
    }
    void TearDown() override { SetAnsiCodePage(platform::TCodePage::Windows1252()); }

    TSettingsSandbox Sandbox;
    TRecorder Recorder;
    TBoxes Boxes;
};

TEST_F(CodePageViewer, CyrillicShownSortedAndSearched) {
    const auto viewer = Start("cdplayer-cp1251.ini", 1251);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    // The tree in the catalogue's byte order of lower-cased names (0xB8, ё, first) ...
    EXPECT_EQ(Rows(main.TreeView1->Items()),
              QStringList({"Ёлочные Игрушки", "Алёна Журавлёва", "алёна журавлёва", "Мирослава Белова",
                           "Северный Ветер", "Эдуард Кречетов"}));
    // ... the sorted list box in the collation, Ё with the Е's; case variants by bytes.
    EXPECT_EQ(Rows(*main.ListBox1->model()),
              QStringList({"Алёна Журавлёва", "алёна журавлёва", "Ёлочные Игрушки", "Мирослава Белова",
                           "Северный Ветер", "Эдуард Кречетов"}));

    ClickTab(*main.PageControl1, main.TabSheet2);
    ClickRow(*main.ListBox1, "Северный Ветер");
    EXPECT_EQ(Rows(*main.ListBox2->model()),
              QStringList({"Дорога домой", "Колыбельная", "Метель", "Огни большого города",
                           "Последний трамвай", "Снегири", "Тёплый дом", "Утро над рекой"}));
    ClickRow(*main.ListBox2, "Метель");
    EXPECT_EQ(main.CLabel2->Caption(), "Зимние песни");

    EXPECT_EQ(Search(main, "ОГНИ"), QStringList({"Северный Ветер: Дорога домой: Огни большого города"}));
    EXPECT_EQ(Search(main, "эхо"),
              QStringList({"Мирослава Белова: Ясное небо: ЭХО", "Эдуард Кречетов: Вечерний джаз: Эхо"}));
    EXPECT_EQ(Search(main, "ё"), Search(main, "Ё")); // both cases of the same letters
}

TEST_F(CodePageViewer, JapaneseFromTheLocale) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the system's ANSI code page, which a test cannot change";
#endif
    const TSetEnvironment locale("LC_ALL", "ja_JP.UTF-8");
    const auto viewer = Start("cdplayer-cp932.ini", platform::AutoCodePage);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    EXPECT_EQ(main.Catalogue->CodePage().Number(), 932u);
    const QStringList artists = Rows(main.TreeView1->Items());
    for (const char* name : {"山田 花子", "ｻｸﾗﾊﾞﾝﾄﾞ", "ＡＫＩＲＡ", "髙橋 健一", "東京ストリングス"})
        EXPECT_TRUE(artists.contains(QString::fromUtf8(name))) << name;
    // Fullwidth letters match either case; a backslash is not the trail byte of ソ or 表.
    EXPECT_EQ(Search(main, "ａｋｉｒａのテーマ"),
              QStringList({"ＡＫＩＲＡ: Ｂｌｕｅ Ｍｏｏｎ: ａｋｉｒａのテーマ"}));
    EXPECT_EQ(Search(main, "\\"), QStringList());
    EXPECT_EQ(Search(main, "ソナタ第"), QStringList({"髙橋 健一: ソナタ集: ソナタ第一番"}));
    // What the page cannot hold is typed as "?", and finds no lookalike.
    EXPECT_EQ(Search(main, "Ā"), QStringList());
}

TEST_F(CodePageViewer, Utf8WithAByteOrderMarkKeepsItsFirstDisc) {
    const auto viewer = Start("cdplayer-utf8-bom.ini", platform::AutoCodePage);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    EXPECT_EQ(main.GLabel2->Caption(), "CDs: 6 (singles: 1)");
    const QStringList sorted = Rows(*main.ListBox1->model());
    // "Élodie" files with the E's, not after "Z"; the Greek name after the Latin ones.
    EXPECT_EQ(sorted.mid(0, 3), QStringList({"ÉLODIE MARCHAND", "Élodie Marchand", "Eric Lindqvist"}));
    EXPECT_LT(sorted.indexOf("Ørjan Søndergård"), sorted.indexOf("Zacharie Ngono"));
    EXPECT_EQ(sorted.last(), "Ελένη Παππά");
}

} // namespace
