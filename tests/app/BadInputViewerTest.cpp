// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Bad input reaching the viewer: no usable database in either place, a
// damaged settings file, and the promise that browsing, searching and
// writing reports never touch the database.
#include "AppTestSupport.h"

#include "app/models/TCatalogueTreeModel.h"
#include "app/system/SaveFileDialog.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#ifdef _WIN32
#include "RegistrySandbox.h"
#else
#include <sys/stat.h> // mkfifo; Windows has no FIFOs in its file system
#endif

#include <optional>
#include <utility>
#include <vector>

using namespace app_testing;

namespace {

// The two places the database is looked for, both empty folders, for the
// life of the object: the current folder and the Wine prefix's Windows folder.
class TPlaces {
  public:
    TPlaces() : Previous(QDir::currentPath()), OldPrefix(qgetenv("WINEPREFIX")) {
        HadPrefix = qEnvironmentVariableIsSet("WINEPREFIX");
        QDir().mkpath(Windows());
        qputenv("WINEPREFIX", Prefix.path().toLocal8Bit());
        QDir::setCurrent(Current.path());
    }
    ~TPlaces() {
        QDir::setCurrent(Previous);
        if (HadPrefix)
            qputenv("WINEPREFIX", OldPrefix);
        else
            qunsetenv("WINEPREFIX");
    }
    TPlaces(const TPlaces&) = delete;
    TPlaces& operator=(const TPlaces&) = delete;

    QString Database() const { return QDir(Current.path()).filePath("cdplayer.ini"); }
    QString Windows() const { return QDir(Prefix.path()).filePath("drive_c/windows"); }
    void Write(const QString& path, const std::string& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

  private:
    QTemporaryDir Current, Prefix;
    QString Previous;
    QByteArray OldPrefix;
    bool HadPrefix = false;
};

// Starts the viewer as the program does, on whatever the two places hold:
// it must open with an empty catalogue and no message.
void ExpectItOpensEmpty() {
    TRecorder recorder;
    const auto viewer = StartUp();
    ASSERT_TRUE(viewer);
    const TFMain& main = *viewer->Main;
    EXPECT_EQ(main.GLabel2->Caption(), "CDs: 0");
    EXPECT_EQ(main.GLabel3->Caption(), "Tracks: 0");
    EXPECT_EQ(main.GLabel4->Caption(), "Artists: 0");
    EXPECT_EQ(main.TreeView1->Items().rowCount(), 0);
    EXPECT_EQ(main.ListBox1->Items().Count(), 0);
    EXPECT_EQ(main.ListBox3->Items().Count(), 0);
    EXPECT_TRUE(recorder.Boxes.isEmpty());
}

TEST(ViewerDatabase, NoneInEitherPlaceOrAFolderOrFifoOfThatNameOpensEmpty) {
    enum { kNone, kFolders, kFifos };
#ifdef _WIN32
    for (const int kind : {kNone, kFolders}) {
#else
    for (const int kind : {kNone, kFolders, kFifos}) {
#endif
        SCOPED_TRACE(kind == kFolders ? "folders named cdplayer.ini in both places"
                     : kind == kFifos ? "FIFOs named cdplayer.ini in both places, no writer"
                                      : "no cdplayer.ini anywhere");
        TSettingsSandbox sandbox;
        TPlaces places;
        const QString windows = QDir(places.Windows()).filePath("cdplayer.ini");
        if (kind == kFolders) {
            ASSERT_TRUE(QDir().mkpath(places.Database()));
            ASSERT_TRUE(QDir().mkpath(windows));
        } else if (kind == kFifos) {
            ASSERT_TRUE(QDir().mkpath(places.Windows()));
#ifndef _WIN32
            for (const QString& path : {places.Database(), windows})
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        }
        ExpectItOpensEmpty();
    }
}

TEST(ViewerDatabase, AnUnreadableFileOpensEmpty) {
    TSettingsSandbox sandbox;
    TPlaces places;
    places.Write(places.Database(), "[a]\r\nartist=Abba\r\n");
    QFile::setPermissions(places.Database(), QFileDevice::Permissions());
    if (QFile probe(places.Database()); probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user can read a file without read permission (root); nothing to test";
    ExpectItOpensEmpty();
}

#ifdef __linux__
// A database whose read fails once open (the process's memory file at
// offset 0: EIO) is that error in the box, never an empty catalogue, and
// the Windows folder's file is not taken instead.
TEST(ViewerDatabase, AFailedReadIsTheErrorInTheBox) {
    TSettingsSandbox sandbox;
    TPlaces places;
    places.Write(QDir(places.Windows()).filePath("cdplayer.ini"), "[a]\r\nartist=Abba\r\n");
    ASSERT_TRUE(QFile::link("/proc/self/mem", places.Database()));
    TRecorder recorder;
    EXPECT_FALSE(StartUp());
    EXPECT_EQ(recorder.Boxes,
              QStringList{"TUNEFOLIO: cannot read " + places.Database() + ": Input/output error"});
}
#endif

TEST(ViewerSettings, ASettingsFileThatIsAFolderOrAFifoIsAKeyThatCannotBeOpened) {
#ifdef _WIN32
    for (const bool fifo : {false}) {
#else
    for (const bool fifo : {false, true}) {
#endif
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        TSettingsSandbox sandbox;
        TRecorder recorder;
        const QString file = sandbox.Settings()->fileName();
        if (fifo) {
#ifndef _WIN32
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
        } else {
            ASSERT_TRUE(QDir().mkpath(file));
        }
        {
            // A FIFO without a writer: a start that reads it never gets here.
            const auto viewer = StartOver("[a]\r\nartist=Abba\r\n");
            ASSERT_TRUE(viewer);
            EXPECT_EQ(viewer->Main->UsageCount, 0);
            EXPECT_EQ(viewer->Main->OuterSize(), QSize(690, 418));
            viewer->Main->close();
        }
        const QFileInfo after(file);
        EXPECT_TRUE(fifo ? !after.isFile() && !after.isDir() : after.isDir() && QDir(file).isEmpty());
        EXPECT_TRUE(recorder.Boxes.isEmpty());
    }
}

#ifndef _WIN32
// (On Windows the settings are values in the registry, never a file: their
// damage is a value of another type or size, below.)
TEST(ViewerSettings, ADamagedSettingsFileGivesTheOutcomesOfABadValueOrAKeyThatCannotBeOpened) {
    // Padding up to a size: a comment line, which the settings ignore.
    const auto sized = [](std::string text, std::size_t size) {
        text += ";" + std::string(size - text.size() - 2, 'x') + "\n";
        return text;
    };
    const struct {
        std::string Bytes;
        int Usage;       // UsageCount after the start
        QString Damaged; // the first value the one box names, if any
    } cases[] = {
        {std::string("\0\xFF\xFE\x01[General\nusage=\x80\x81\nheight==\n\0\0width", 36), 1, "usage"},
        {"[General]\nusage=7\nheight=1e9\nwidth=-99999999999\n", 8, "height"},
        {std::string(100'000, '['), 0, ""}, // unreadable as settings: the key cannot be opened
        {"[General\nusage=3\n", 0, ""},
        // Larger than the program ever writes: never read, left alone.
        {sized("[General]\nusage=3\n", MaxSettingsFileBytes + 1), 0, ""},
        {sized("[General]\nusage=3\n", MaxSettingsFileBytes), 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes.substr(0, 30));
        TSettingsSandbox sandbox;
        TRecorder recorder;
        const QString file = sandbox.Settings()->fileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.Bytes.data(), static_cast<qint64>(c.Bytes.size()));
        }
        {
            const auto viewer = StartOver("[a]\r\nartist=Abba\r\n");
            ASSERT_TRUE(viewer);
            const TFMain& main = *viewer->Main;
            EXPECT_EQ(main.GLabel4->Caption(), "Artists: 1");
            EXPECT_EQ(main.UsageCount, c.Usage);
            if (c.Damaged.isEmpty()) {
                EXPECT_EQ(recorder.Boxes, QStringList());
            } else {
                ASSERT_EQ(recorder.Boxes.size(), 1);
                EXPECT_TRUE(recorder.Boxes[0].startsWith("TUNEFOLIO: Damaged settings in " +
                                                         QDir::toNativeSeparators(file) + ": \"" + c.Damaged +
                                                         "\" is not a valid number"))
                    << recorder.Boxes[0].toStdString();
            }
            EXPECT_EQ(main.OuterSize(), QSize(690, 418)); // no valid size stored
            viewer->Main->close();
        }
        if (c.Usage == 0) { // a key that could not be opened at the start is not written at the close
            QFile in(file);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            EXPECT_TRUE(in.readAll().toStdString() == c.Bytes);
        }
    }
}

#else
// What the registry editor or another program can leave in the registry
// where the program keeps a number: text, another type, a number of the
// wrong size, or a number far out of range. What is not a 32-bit number is
// reported once and replaced by a REG_DWORD; a number, however large, is
// used within the screen; nothing else in the key changes.
TEST(ViewerSettings, ARegistryValueOfAnotherTypeOrSizeIsReportedOnceAndReplaced) {
    using TValue = TRegistrySandbox::TValue;
    const QString outcome[] = {"the start count begins again at 1", "the window keeps its designed height",
                               "the window keeps its designed width",
                               "the splitter stays at its designed place"};
    const char* const names[] = {"usage", "height", "width", "splitpos"};
    const struct {
        const char* What;
        std::vector<std::pair<int, TValue>> Stored; // indexes into the names above
        std::vector<int> Damaged;
        int Usage;
        QSize Size;
        int Split;
    } cases[] = {
        {"text", {{0, {REG_SZ, TRegistrySandbox::Text("garbage")}}}, {0}, 1, {800, 500}, 200},
        {"a number as text", {{0, {REG_SZ, TRegistrySandbox::Text("7")}}}, {0}, 1, {800, 500}, 200},
        {"a REG_DWORD of 2 bytes", {{1, {REG_DWORD, QByteArray("\x01\x02", 2)}}}, {1}, 4, {800, 418}, 200},
        {"a REG_QWORD beyond 32 bits",
         {{1, {REG_QWORD, TRegistrySandbox::Qword(1'000'000'000'000)}}},
         {1},
         4,
         {800, 418},
         200},
        {"binary and a string list",
         {{2, {REG_BINARY, QByteArray("\x20\x03\x00\x00", 4)}},
          {3, {REG_MULTI_SZ, QByteArray("9\0\0\0\0\0", 6)}}},
         {2, 3},
         4,
         {690, 500},
         152},
        {"the largest numbers",
         {{1, {REG_DWORD, TRegistrySandbox::Dword(0x7FFF'FFFF)}},
          {2, {REG_DWORD, TRegistrySandbox::Dword(0xFFFF'FFFF)}}},
         {},
         4,
         {690, 1024},
         200},
        {"a REG_QWORD in range", {{3, {REG_QWORD, TRegistrySandbox::Qword(120)}}}, {}, 4, {800, 500}, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRegistrySandbox registry;
        TRecorder recorder;
        ASSERT_TRUE(registry.Set("usage", REG_DWORD, TRegistrySandbox::Dword(3)));
        ASSERT_TRUE(registry.Set("height", REG_DWORD, TRegistrySandbox::Dword(500)));
        ASSERT_TRUE(registry.Set("width", REG_DWORD, TRegistrySandbox::Dword(800)));
        ASSERT_TRUE(registry.Set("splitpos", REG_DWORD, TRegistrySandbox::Dword(200)));
        ASSERT_TRUE(registry.Set("other", REG_SZ, TRegistrySandbox::Text("kept")));
        for (const auto& [name, value] : c.Stored)
            ASSERT_TRUE(registry.Set(names[name], value.Type, value.Bytes));
        QStringList said;
        for (const int bad : c.Damaged)
            said << QString("\"%1\" is not a valid number, so %2").arg(names[bad], outcome[bad]);
        {
            const auto viewer = StartOver("[a]\r\nartist=Abba\r\n");
            ASSERT_TRUE(viewer);
            TFMain& main = *viewer->Main;
            main.show();
            main.PageControl1->setCurrentWidget(main.TabSheet2);
            QApplication::processEvents();
            if (said.isEmpty())
                EXPECT_EQ(recorder.Boxes, QStringList());
            else
                EXPECT_EQ(recorder.Boxes, QStringList{"TUNEFOLIO: Damaged settings in " +
                                                      registry.Location() + ": " + said.join("; ") +
                                                      ". Sound values replace them when the window closes."});
            EXPECT_EQ(main.UsageCount, c.Usage);
            EXPECT_EQ(main.OuterSize(), c.Size);
            EXPECT_EQ(main.ListBox1->width(), c.Split);
            EXPECT_EQ(main.GLabel4->Caption(), "Artists: 1");
            main.close();
        }
        // Each number now a REG_DWORD of what the window had; the other value as it was.
        for (const auto& [name, wanted] :
             std::vector<std::pair<const char*, int>>{{"usage", c.Usage},
                                                      {"height", c.Size.height()},
                                                      {"width", c.Size.width()},
                                                      {"splitpos", c.Split}}) {
            const std::optional<TValue> value = registry.Get(name);
            ASSERT_TRUE(value) << name;
            EXPECT_EQ(value->Type, static_cast<DWORD>(REG_DWORD)) << name;
            EXPECT_EQ(value->Bytes, TRegistrySandbox::Dword(static_cast<std::uint32_t>(wanted))) << name;
        }
        const std::optional<TValue> other = registry.Get("other");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->Type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(other->Bytes, TRegistrySandbox::Text("kept"));
        recorder.Boxes.clear();
        StartOver("[a]\r\nartist=Abba\r\n")->Main->close();
        EXPECT_TRUE(recorder.Boxes.isEmpty()) << recorder.Boxes.join("\n").toStdString();
    }
}
#endif

// The database in the current folder, as the program finds it, with a
// modification time long past.
const char* const Database =
    "[q1]\r\nartist=Queen\r\ntitle=Jazz\r\nnumtracks=2\r\n0=Mustapha\r\n1=Bicycle\r\n"
    "[d1]\r\nartist=Dylan\r\ntitle=Desire\r\nsingle=1\r\nnote=A & B\r\n"
    "numtracks=1\r\n0=Hurricane\r\n";

TEST(NothingLost, BrowsingSearchingAndReportingLeaveTheDatabaseAsItWas) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TPlaces places;
    places.Write(places.Database(), Database);
    const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        QFile file(places.Database());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    QTemporaryDir reports;
    QStringList answers = {QDir(reports.path()).filePath("all.html"),
                           QDir(reports.path()).filePath("one.html")};
    SetSaveDialogChooser([&answers](QFileDialog&) -> std::optional<QString> {
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
    });
    {
        const auto viewer = StartUp();
        ASSERT_TRUE(viewer);
        TFMain& main = *viewer->Main;
        main.show();
        ASSERT_EQ(main.GLabel4->Caption(), "Artists: 2");
        // Every node of the tree, every artist of the list.
        const TCatalogueTreeModel& tree = main.TreeView1->Items();
        for (int a = 0; a < tree.rowCount(); ++a) {
            const QModelIndex artist = tree.index(a, 0);
            main.TreeView1->setCurrentIndex(artist);
            for (int d = 0; d < tree.rowCount(artist); ++d) {
                const QModelIndex disc = tree.index(d, 0, artist);
                main.TreeView1->setCurrentIndex(disc);
                for (int t = 0; t < tree.rowCount(disc); ++t)
                    main.TreeView1->setCurrentIndex(tree.index(t, 0, disc));
            }
        }
        main.PageControl1->setCurrentWidget(main.TabSheet2);
        for (int a = 0; a < main.ListBox1->Items().Count(); ++a) {
            main.ListBox1->SetItemIndex(a);
            for (int t = 0; t < main.ListBox2->Items().Count(); ++t)
                main.ListBox2->SetItemIndex(t);
        }
        main.PageControl1->setCurrentWidget(main.TabSheet3);
        for (const char* expression : {"queen | hurricane", "(", ""}) {
            main.SEdit->setText(expression);
            main.SButton->click();
        }
        EXPECT_EQ(main.SLabel4->Caption(), "Found: 3");
        main.PageControl1->setCurrentWidget(main.TabSheet4);
        main.RButton->click();
        main.RRadioButton2->click();
        main.ListBox3->SetItemIndex(0);
        main.RButton->click();
        main.close();
    }
    SetSaveDialogChooser({});
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_TRUE(QFileInfo(QDir(reports.path()).filePath("all.html")).size() > 0);
    EXPECT_TRUE(QFileInfo(QDir(reports.path()).filePath("one.html")).size() > 0);
    EXPECT_EQ(recorder.ShellRequests.size(), 2);

    QFile file(places.Database());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), Database);
    EXPECT_EQ(QFileInfo(places.Database()).lastModified().toUTC(), past);
    // Nothing was written beside it either.
    EXPECT_EQ(
        QDir(QFileInfo(places.Database()).absolutePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{"cdplayer.ini"});
}

} // namespace
