// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The main window's frame: settings kept across runs, the minimum size, the
// splitter between the two artist lists.
#include "AppTestSupport.h"

#include "app/widgets/TGrabBar.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace app_testing;

namespace {

const char* const OneDisc = "[a]\nartist=Abba\ntitle=Arrival\nnumtracks=1\n0=Intro\n";

class MainFrame : public testing::Test {
  protected:
    void Store(std::initializer_list<std::pair<const char*, QVariant>> values) {
        const auto settings = Sandbox.Settings();
        for (const auto& [name, value] : values)
            settings->setValue(name, value);
    }
    QVariant Stored(const char* name) const { return Sandbox.Settings()->value(name); }
    std::unique_ptr<TViewer> Start() {
        auto viewer = StartOver(OneDisc);
        EXPECT_TRUE(viewer);
        return viewer;
    }
    // Shows the window on the "Artist - Tracks" page and lets it lay out.
    static void ShowLists(TFMain& main) {
        main.show();
        main.PageControl1->setCurrentWidget(main.TabSheet2);
        QApplication::processEvents();
    }

    TSettingsSandbox Sandbox;
    TRecorder Recorder;
};

TEST_F(MainFrame, FirstStartCountsOneAndUsesTheDesign) {
    const auto viewer = Start();
    TFMain& main = *viewer->Main;
    EXPECT_EQ(main.UsageCount, 1);
    EXPECT_EQ(Stored("usage").toInt(), 1);
    EXPECT_EQ(main.OuterSize(), QSize(690, 418));
    EXPECT_EQ(main.GrabBar1->Left(), 152);
    EXPECT_EQ(main.PageControl1->currentWidget(), main.TabSheet1);
    EXPECT_TRUE(Recorder.Boxes.isEmpty());
}

TEST_F(MainFrame, LaterStartsCountOnAndStopAtTheLargestCount) {
    const std::pair<int, int> cases[] = {
        {41, 42}, {-3, -2}, {2147483646, 2147483647}, {2147483647, 2147483647}};
    for (const auto& [before, after] : cases) {
        Store({{"usage", before}});
        const auto viewer = Start();
        EXPECT_EQ(viewer->Main->UsageCount, after) << before;
        EXPECT_EQ(Stored("usage").toInt(), after) << before;
    }
}

// The tests' screen is 1280 x 1024.
TEST_F(MainFrame, StoredSizesAreRestoredBetweenTheMinimumAndTheScreen) {
    const struct {
        int Width, Height;
        QSize Outer;
    } cases[] = {
        {900, 600, {900, 600}},
        {100, 100, {690, 418}},
        {1280, 1024, {1280, 1024}},
        {1281, 1025, {1280, 1024}},
        {-2147483647 - 1, 2147483647, {690, 1024}},
        {2147483647, 2147483647, {1280, 1024}},
    };
    for (const auto& c : cases) {
        Store({{"width", c.Width}, {"height", c.Height}});
        {
            const auto viewer = Start();
            EXPECT_EQ(viewer->Main->OuterSize(), c.Outer) << c.Width << " x " << c.Height;
            viewer->Main->close();
        }
        // What the window had is written back, not what was asked for.
        EXPECT_EQ(QSize(Stored("width").toInt(), Stored("height").toInt()), c.Outer);
    }
}

// At a scale factor of 2 the 1280 x 1024 screen offers 640 x 512, less than
// the designed minimum: the window keeps to the screen. Qt takes the factor
// only at its start, so the check runs in a second run of these tests.
TEST_F(MainFrame, AScreenSmallerThanTheDesignKeepsTheWindowOnIt) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        ASSERT_EQ(screen, QSize(640, 512));
        for (const int stored : {0, 2147483647}) {
            if (stored) Store({{"width", stored}, {"height", stored}});
            const auto viewer = Start();
            TFMain& main = *viewer->Main;
            main.show();
            EXPECT_LE(main.minimumWidth() + TFMain::FrameWidth, screen.width());
            EXPECT_EQ(main.OuterSize(), stored ? screen : QSize(640, 418)) << stored;
            EXPECT_TRUE(main.screen()->availableGeometry().contains(main.frameGeometry())) << stored;
        }
        return;
    }
    QProcess again;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    again.setProcessEnvironment(environment);
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MainFrame.AScreenSmallerThanTheDesignKeepsTheWindowOnIt"});
    ASSERT_TRUE(again.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(again.readAll());
    EXPECT_EQ(again.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(MainFrame, CloseSavesSizeAndSplitter) {
    {
        const auto viewer = Start();
        TFMain& main = *viewer->Main;
        ShowLists(main);
        main.SetOuterSize(800, 500);
        main.GrabBar1->SetLeft(90);
        main.close();
    }
    EXPECT_EQ(Stored("width").toInt(), 800);
    EXPECT_EQ(Stored("height").toInt(), 500);
    EXPECT_EQ(Stored("splitpos").toInt(), 90);
    const auto again = Start();
    ShowLists(*again->Main);
    EXPECT_EQ(again->Main->OuterSize(), QSize(800, 500));
    EXPECT_EQ(again->Main->ListBox1->width(), 90);
}

TEST_F(MainFrame, AKeyThatCannotBeOpenedCountsAndSavesNothing) {
    Sandbox.MakeUnopenable();
    {
        const auto viewer = Start();
        EXPECT_EQ(viewer->Main->UsageCount, 0);
        viewer->Main->close();
    }
    EXPECT_EQ(QDir(Sandbox.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"file"});
    EXPECT_TRUE(Recorder.Boxes.isEmpty());
}

// A value that is not a number: one box with the file and what happens, the
// valid values used, the bad one replaced, the others left as they were;
// the next start shows no box.
TEST_F(MainFrame, AValueThatIsNoNumberIsReportedOnceAndReplaced) {
    const QString outcome[] = {"the start count begins again at 1", "the window keeps its designed height",
                               "the window keeps its designed width",
                               "the splitter stays at its designed place"};
    const struct {
        std::vector<int> Bad; // indexes into the names below
        const char* Value;
        int Usage; // UsageCount after the start
        QSize Size;
        int Split;
    } cases[] = {
        {{0}, "garbage", 1, {800, 500}, 200}, {{1}, "1e9", 4, {800, 418}, 200},
        {{2}, "", 4, {690, 500}, 200},        {{3}, "9999999999", 4, {800, 500}, 152},
        {{0, 2}, "tall", 1, {690, 500}, 200},
    };
    const char* const names[] = {"usage", "height", "width", "splitpos"};
    for (const auto& c : cases) {
        SCOPED_TRACE(names[c.Bad.front()]);
        Store({{"usage", 3}, {"height", 500}, {"width", 800}, {"splitpos", 200}, {"other", "kept"}});
        QStringList said;
        for (const int bad : c.Bad) {
            Store({{names[bad], c.Value}});
            said << QString("\"%1\" is not a valid number, so %2").arg(names[bad], outcome[bad]);
        }
        Recorder.Boxes.clear();
        {
            const auto viewer = Start();
            ASSERT_TRUE(viewer);
            TFMain& main = *viewer->Main;
            ShowLists(main);
            EXPECT_EQ(Recorder.Boxes,
                      QStringList{"TUNEFOLIO: Damaged settings in " +
                                  QDir::toNativeSeparators(Sandbox.Settings()->fileName()) + ": " +
                                  said.join("; ") + ". Sound values replace them when the window closes."});
            EXPECT_EQ(main.UsageCount, c.Usage);
            EXPECT_EQ(main.OuterSize(), c.Size);
            EXPECT_EQ(main.ListBox1->width(), c.Split);
            EXPECT_EQ(main.GLabel4->Caption(), "Artists: 1");
            main.close();
        }
        EXPECT_EQ(Stored("usage").toInt(), c.Usage);
        EXPECT_EQ(Stored("height").toInt(), c.Size.height());
        EXPECT_EQ(Stored("width").toInt(), c.Size.width());
        EXPECT_EQ(Stored("splitpos").toInt(), c.Split);
        EXPECT_EQ(Stored("other").toString(), "kept");
        Recorder.Boxes.clear();
        Start()->Main->close();
        EXPECT_TRUE(Recorder.Boxes.isEmpty()) << Recorder.Boxes.join("\n").toStdString();
    }
}

TEST_F(MainFrame, SplitterIsRestoredAndKeptOnResize) {
    Store({{"splitpos", 200}});
    const auto viewer = Start();
    TFMain& main = *viewer->Main;
    ShowLists(main);
    const int page = main.GrabBar1->width();
    EXPECT_EQ(main.ListBox1->width(), 200);
    EXPECT_EQ(main.ListBox2->x(), 202);
    EXPECT_EQ(main.ListBox2->width(), page - 202);

    // Wider: the first list keeps its width, the second takes the rest.
    main.SetOuterSize(890, 418);
    QApplication::processEvents();
    EXPECT_EQ(main.GrabBar1->width(), page + 200);
    EXPECT_EQ(main.ListBox1->width(), 200);
    EXPECT_EQ(main.ListBox2->width(), page - 2);
    EXPECT_EQ(main.GrabBar1->Left(), 200);
}

TEST_F(MainFrame, SplitterBeyondThePageIsPulledBack) {
    Store({{"splitpos", 5000}});
    const auto viewer = Start();
    TFMain& main = *viewer->Main;
    ShowLists(main);
    // Back to where the bar itself still shows on the page.
    EXPECT_EQ(main.GrabBar1->Left(), main.GrabBar1->width() - 2);
    EXPECT_EQ(main.ListBox1->width(), main.GrabBar1->Left());
    EXPECT_EQ(main.ListBox2->width(), 0);
}

TEST_F(MainFrame, DraggingMovesTheBarOnRelease) {
    const auto viewer = Start();
    TFMain& main = *viewer->Main;
    ShowLists(main);
    QWidget* bar = main.GrabBar1->handle(1);
    ASSERT_EQ(main.ListBox2->x() - main.ListBox1->width(), 2);
    EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);
    // The outline is centred on the pointer; the bar lands at its left edge.
    const auto at = [&](int x) { return bar->mapFrom(main.GrabBar1, QPoint(x, 10)); };
    QTest::mousePress(bar, Qt::LeftButton, {}, at(153));
    QTest::mouseMove(bar, at(193));
    EXPECT_EQ(main.ListBox1->width(), 152); // only the outline follows the pointer
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(193));
    EXPECT_EQ(main.ListBox1->width(), 192);
    EXPECT_EQ(main.GrabBar1->Left(), 192);
    EXPECT_EQ(main.ListBox2->x(), 194);

    // The pointer is confined to the lists: a release far right puts the bar at the edge.
    QTest::mousePress(bar, Qt::LeftButton, {}, at(193));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(5000));
    EXPECT_EQ(main.GrabBar1->Left(), main.GrabBar1->width() - 2);
    EXPECT_EQ(main.ListBox2->width(), 0);

    // Neither list holds the bar back: it lands where released, down to nothing,
    // and the position kept is the width the first list has.
    for (const int x : {1, 40, 0, 75}) {
        QTest::mousePress(bar, Qt::LeftButton, {}, at(main.GrabBar1->Left() + 1));
        QTest::mouseMove(bar, at(x));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at(x));
        const int landed = std::max(x - 1, 0);
        EXPECT_EQ(main.ListBox1->width(), landed) << x;
        EXPECT_EQ(main.GrabBar1->Left(), landed) << x;
        EXPECT_EQ(main.ListBox2->x(), landed + 2) << x;
    }
    main.close();
    EXPECT_EQ(Stored("splitpos").toInt(), 74);
}

} // namespace
