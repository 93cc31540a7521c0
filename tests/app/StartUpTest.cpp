// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Start-up: the order of its steps, the loading window, the filled views and
// the General group.
#include "AppTestSupport.h"

#include "app/TAboutBox.h"
#include "app/TFLoader.h"
#include "app/models/PackedTexts.h"
#include "app/system/AnsiQString.h"
#include "app/widgets/TFramePacer.h"
#include "app/widgets/TImage.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace app_testing;

namespace {

// `discs` sections spread over `artists` artists, the first `singles` of them
// singles, `tracks` non-empty track names in all, and one empty name each.
std::string Database(int discs, int singles, int tracks, int artists) {
    std::string ini;
    for (int d = 0; d < discs; ++d) {
        const int count = tracks / discs + (d < tracks % discs ? 1 : 0);
        ini += "[s" + std::to_string(d) + "]\nartist=Artist " + std::to_string(d % artists) + "\ntitle=T\n";
        if (d < singles) ini += "single=1\n";
        ini += "numtracks=" + std::to_string(count + 1) + "\n0=\n";
        for (int t = 1; t <= count; ++t)
            ini += std::to_string(t) + "=x\n";
    }
    return ini;
}

TEST(StartUp, WritesTheGeneralGroup) {
    const struct {
        std::string Ini;
        const char *Discs, *Tracks, *Artists;
    } cases[] = {
        {Database(12, 3, 140, 5), "CDs: 12 (singles: 3)", "Tracks: 140", "Artists: 5"},
        {Database(12, 0, 140, 5), "CDs: 12", "Tracks: 140", "Artists: 5"},
        {"", "CDs: 0", "Tracks: 0", "Artists: 0"},
    };
    for (const auto& c : cases) {
        TSettingsSandbox sandbox;
        TRecorder recorder;
        const auto viewer = StartOver(c.Ini);
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->Main->GLabel2->Caption(), c.Discs);
        EXPECT_EQ(viewer->Main->GLabel3->Caption(), c.Tracks);
        EXPECT_EQ(viewer->Main->GLabel4->Caption(), c.Artists);
        // Only the General group is filled, nothing is selected, the Tree page is on top.
        EXPECT_EQ(viewer->Main->ALabel1->Caption(), "");
        EXPECT_TRUE(viewer->Main->PLabel1->isHidden());
        EXPECT_FALSE(viewer->Main->TreeView1->currentIndex().isValid());
        EXPECT_EQ(viewer->Main->ListBox1->ItemIndex(), -1);
        EXPECT_EQ(viewer->Main->PageControl1->currentWidget(), viewer->Main->TabSheet1);
    }
}

TEST(StartUp, RunsItsStepsInOrder) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    QStringList seen;
    const auto note = [&](const QString& step) {
        seen << step + (FLoader ? " [" + FLoader->Label->Caption() + "]" : QString(" [no loader]"));
    };
    const auto viewer = StartUp([&] {
        // The catalogue is being read: main window and About box made, loading window up.
        EXPECT_TRUE(FMain && AboutBox && FLoader);
        EXPECT_EQ(FMain->UsageCount, 1); // its creation handler has run
        EXPECT_FALSE(FMain->isVisible());
        EXPECT_FALSE(AboutBox->isVisible());
        EXPECT_TRUE(FLoader->isVisible());
        EXPECT_FALSE(FLoader->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(FLoader->windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_EQ(FLoader->windowTitle(), "Loading TUNEFOLIO");
        EXPECT_EQ(FLoader->size(), QSize(244, 64));
        note("read");
        QObject::connect(&FMain->TreeView1->Items(), &QAbstractItemModel::modelAboutToBeReset,
                         [&] { note("tree"); });
        QObject::connect(&FMain->ListBox1->Items(), &QAbstractItemModel::modelAboutToBeReset,
                         [&] { note("list1"); });
        QObject::connect(&FMain->ListBox3->Items(), &QAbstractItemModel::modelAboutToBeReset,
                         [&] { note("list3"); });
        return TIni::FromBytes("[a]\nartist=b\n[b]\nartist=A\n");
    });
    ASSERT_TRUE(viewer);
    note("done");
    EXPECT_EQ(seen, QStringList({"read [Loading INI file]", "tree [Create Tree]", "list1 [Create List]",
                                 "list3 [Create List]", "done [no loader]"}));
    EXPECT_EQ(ApplicationTitle(), "TUNEFOLIO");
    EXPECT_FALSE(viewer->Main->isVisible()); // the message loop shows it
    EXPECT_EQ(viewer->About->objectName(), "AboutBox");
    EXPECT_TRUE(recorder.Boxes.isEmpty());
}

TEST(StartUp, LoadingWindowShowsTheLoader) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    std::vector<int> positions;
    const auto viewer = StartUp([&] {
        // Frames and positions are driven through the loading window's controls.
        FLoader->Progress().SetMaximum(3);
        FLoader->Progress().SetPosition(2);
        positions = {FLoader->ProgressBar->maximum(), FLoader->ProgressBar->value()};
        FLoader->Progress().SetText("\xC9tape");
        EXPECT_EQ(FLoader->Label->Caption(), QString::fromUtf8("\u00C9tape")); // Windows-1252, not UTF-8
        // The busy frames come from the pictures, drawn without their bottom-left colour.
        FLoader->Progress().ShowFrame(1);
        const QImage one = FLoader->BusyAnimation->Picture().toImage();
        FLoader->Progress().ShowFrame(2);
        const QImage two = FLoader->BusyAnimation->Picture().toImage();
        EXPECT_EQ(one.size(), QSize(32, 32));
        EXPECT_NE(one, two);
        EXPECT_EQ(one.pixelColor(0, 31).alpha(), 0);
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                opaque += one.pixelColor(x, y).alpha() == 255;
        EXPECT_GT(opaque, 32 * 32 / 4); // the disc itself paints
        EXPECT_EQ(FLoader->BusyAnimation->geometry(), QRect(16, 16, 32, 32));
        EXPECT_EQ(FLoader->ProgressBar->geometry(), QRect(64, 16, 163, 16));
        // The designed place and width; at least the designed 13 pixels high,
        // and a whole line of its font, within the window.
        const QRect label = FLoader->Label->geometry();
        EXPECT_EQ(label.topLeft(), QPoint(64, 40));
        EXPECT_EQ(label.width(), 161);
        EXPECT_GE(label.height(), std::max(13, QFontMetrics(FLoader->Label->font()).height()));
        EXPECT_LE(label.bottom(), FLoader->height() - 1);
        return TIni::FromBytes("");
    });
    ASSERT_TRUE(viewer);
    EXPECT_EQ(positions, (std::vector<int>{3, 2}));
}

// A large database reports each of its sections: the bar takes a position
// only where it shows a move, but always its end and any step back.
TEST(StartUp, TheLoadersBarTakesThePositionsItShows) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    int changes = 0;
    std::vector<int> ends;
    const auto viewer = StartUp([&] {
        QObject::connect(FLoader->ProgressBar, &QProgressBar::valueChanged, [&](int) { ++changes; });
        TLoadProgress& progress = FLoader->Progress();
        progress.SetMaximum(1000000);
        progress.SetPosition(0);
        for (int position = 1; position <= 999999; ++position)
            progress.SetPosition(position);
        ends.push_back(FLoader->ProgressBar->value());
        progress.SetPosition(1000000);
        ends.push_back(FLoader->ProgressBar->value());
        progress.SetPosition(3); // a new pass
        ends.push_back(FLoader->ProgressBar->value());
        progress.SetMaximum(10);
        for (int position = 1; position <= 4; ++position)
            progress.SetPosition(position);
        ends.push_back(FLoader->ProgressBar->value());
        return TIni::FromBytes("");
    });
    ASSERT_TRUE(viewer);
    EXPECT_EQ(ends, (std::vector<int>{999000, 1000000, 3, 4}));
    EXPECT_LE(changes, 1000 + 3 + 4);
}

// The loading window's paints during start-up: the label's text at each paint
// of the label, and how often the busy picture was painted.
class TLoaderPaints : public QObject {
  public:
    TLoaderPaints() { qApp->installEventFilter(this); }
    ~TLoaderPaints() override { qApp->removeEventFilter(this); }
    QStringList Texts;
    int Pictures = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && FLoader) {
            if (watched == FLoader->Label) Texts << FLoader->Label->Caption();
            if (watched == FLoader->BusyAnimation) ++Pictures;
        }
        return false;
    }
};

TEST(StartUp, EachLoadingTextIsPaintedBeforeItsStep) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TLoaderPaints paints;
    QStringList whileReading;
    const auto viewer = StartUp([&] {
        whileReading = paints.Texts;
        return TIni::FromBytes(Database(40, 0, 40, 3));
    });
    ASSERT_TRUE(viewer);
    ASSERT_FALSE(whileReading.isEmpty());
    EXPECT_EQ(whileReading.last(), "Loading INI file");
    EXPECT_TRUE(paints.Texts.contains("Loading data"));
}

TEST(StartUp, TheBusyPictureIsPaintedAtMostOncePerScreenRefresh) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TLoaderPaints paints;
    std::int64_t interval = 0;
    QElapsedTimer load;
    const auto viewer = StartUp([&] {
        interval = TFramePacer(FLoader->screen()->refreshRate()).Interval();
        paints.Pictures = 0;
        load.start();
        return TIni::FromBytes(Database(32 * 500, 0, 32 * 500, 50)); // 500 frames
    });
    const std::int64_t elapsed = load.nsecsElapsed();
    ASSERT_TRUE(viewer);
    // One paint a refresh at most, besides the window's two repaints for its texts.
    EXPECT_GE(paints.Pictures, 1);
    EXPECT_LE(paints.Pictures, 3 + elapsed / interval) << elapsed / 1000000 << " ms";
}

TEST(FramePacer, LetsOneRepaintThroughPerRefresh) {
    constexpr std::int64_t ms = 1000000;
    const struct {
        double Rate;
        std::optional<std::int64_t> PaintedAt; // a paint for another reason, before the frames
        std::vector<std::int64_t> Frames;
        std::vector<bool> Due;
    } cases[] = {
        {60, {}, {0, 5 * ms, 16 * ms, 17 * ms, 20 * ms, 40 * ms}, {true, false, false, true, false, true}},
        {100, {}, {0, 9 * ms, 10 * ms, 10 * ms}, {true, false, true, false}},
        {0, {}, {0, 16 * ms, 17 * ms}, {true, false, true}}, // unknown: 60 Hz
        {1e9, {}, {0, 16 * ms, 17 * ms}, {true, false, true}},
        {60, 0, {10 * ms, 17 * ms, 20 * ms}, {false, true, false}},
    };
    for (const auto& c : cases) {
        TFramePacer pacer(c.Rate);
        if (c.PaintedAt) pacer.Painted(*c.PaintedAt);
        std::vector<bool> due;
        for (const std::int64_t t : c.Frames)
            due.push_back(pacer.Due(t));
        EXPECT_EQ(due, c.Due) << c.Rate;
    }
}

TEST(StartUp, AFailingStepIsShownAndEndsStartUp) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer = StartUp([]() -> TIni { throw std::runtime_error("Out of memory"); });
    EXPECT_FALSE(viewer);
    EXPECT_EQ(recorder.Boxes, QStringList{"TUNEFOLIO: Out of memory"});
    EXPECT_EQ(FLoader, nullptr);
}

// A viewer closed at once, while its biggest artist's list is still being
// sorted, and a second one started and clicked through: the first one's work
// ends with its window, and nothing of it reaches the second (run under the
// address sanitizer, a thread or an event left behind is a use after free).
TEST(StartUp, ASecondViewerAfterAFirstClosedWhileItWorked) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    std::string text;
    for (int disc = 0; disc < 2500; ++disc) {
        text += "[d" + std::to_string(disc) +
                "]\nartist=" + (disc < 1800 ? "Big" : "Other " + std::to_string(disc % 7)) + "\ntitle=T" +
                std::to_string(disc) + "\nnumtracks=15\n";
        for (int track = 0; track < 15; ++track)
            text += std::to_string(track) + "=Track " +
                    std::to_string((disc * 7919 + track * 104729) % 100003) + "\n";
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto first = StartOver(text);
        ASSERT_TRUE(first);
        first->Main->show();
        ClickTab(*first->Main->PageControl1, first->Main->TabSheet2);
        first->Main->close();
        first.reset();
        EXPECT_EQ(FMain, nullptr);
        EXPECT_EQ(AboutBox, nullptr);

        const auto second = StartOver(text);
        ASSERT_TRUE(second);
        TFMain& main = *second->Main;
        main.show();
        for (QWidget* page :
             {main.TabSheet2, main.TabSheet3, main.TabSheet4, main.TabSheet1, main.TabSheet2}) {
            ClickTab(*main.PageControl1, page);
            QApplication::processEvents();
        }
        for (int row = 0; row < main.ListBox1->Items().Count(); ++row)
            if (main.ListBox1->Items().Item(row) == "Big") ClickRow(*main.ListBox1, row);
        EXPECT_EQ(main.ListBox2->Items().Count(), 1800 * 15);
        main.close();
    }
    EXPECT_TRUE(recorder.Boxes.isEmpty()) << recorder.Boxes.join("; ").toStdString();
}

} // namespace

// The viewer's own start: the database read on a thread while the windows
// are made. The loading window shows only while that still runs, with the
// step it has reached; the artists it sorted are the list's own order.
class TShownWindows : public QObject {
  public:
    QStringList Shown; // "name [loader's text]"
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && FLoader != nullptr)
            Shown << watched->objectName() + " [" + FLoader->Label->Caption() + "]";
        return false;
    }
};

TEST(BackgroundStart, TheLoadingWindowShowsOnlyWhileTheLoadRuns) {
    // Artists whose order the list's collation gives, not their bytes.
    const std::string ini = "[a]\nartist=zed\n[b]\nartist=\xC9lodie\n[c]\nartist=Bravo\n[d]\nartist=alpha\n"
                            "[e]\nartist=Eve\n[f]\nartist=bravo\n[g]\ntitle=no artist\n";
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow);
        TSettingsSandbox sandbox;
        TRecorder recorder;
        TShownWindows shown;
        qApp->installEventFilter(&shown);
        std::atomic<bool> release{!slow};
        TBackgroundLoad load([&] {
            // Held until the windows are made, so that the load is still running then.
            const QDeadlineTimer deadline(10000);
            while (!release.load() && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return TIni::FromBytes(ini);
        });
        if (!slow) {
            load.AllowSorting();
            while (!load.Done())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Let go once the loading window handles its first events: it was made while the load ran.
        QTimer::singleShot(0, &shown, [&] { release = true; });
        const auto viewer = StartUp(load);
        qApp->removeEventFilter(&shown);
        ASSERT_TRUE(viewer);
        EXPECT_EQ(FLoader, nullptr);
        EXPECT_EQ(shown.Shown.filter("FLoader"),
                  slow ? QStringList{"FLoader [Loading INI file]"} : QStringList{});
        const auto reference = StartOver(ini);
        ASSERT_TRUE(reference);
        const auto items = [](const TListBox& list) {
            QStringList texts;
            for (int row = 0; row < list.Items().Count(); ++row)
                texts << ToQString(list.Items().Item(row));
            return texts;
        };
        EXPECT_EQ(items(*viewer->Main->ListBox1), items(*reference->Main->ListBox1));
        EXPECT_EQ(items(*viewer->Main->ListBox3), items(*reference->Main->ListBox3));
        EXPECT_EQ(items(*viewer->Main->ListBox1).size(), 7);
        EXPECT_EQ(viewer->Main->GLabel2->Caption(), "CDs: 7");
        EXPECT_TRUE(recorder.Boxes.isEmpty());
    }
}

// The list takes them as sorted, the empty name too (a disc without an artist).
TEST(BackgroundStart, SortsTheArtistsOnItsThread) {
    TBackgroundLoad load([] { return TIni::FromBytes("[a]\nartist=b\n[b]\ntitle=t\n[c]\nartist=A\n"); });
    const auto sorted = load.TakeSortedArtists();
    ASSERT_TRUE(sorted);
    ASSERT_EQ(sorted->size(), 3U);
    EXPECT_EQ((*sorted)[0], "");
    EXPECT_EQ((*sorted)[1], "A");
    EXPECT_EQ((*sorted)[2], "b");
}

TEST(BackgroundStart, AFailureOnTheLoadsThreadIsShownAndEndsStartUp) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    TBackgroundLoad load([]() -> TIni { throw std::runtime_error("Out of memory"); });
    EXPECT_FALSE(StartUp(load));
    EXPECT_EQ(recorder.Boxes, QStringList{"TUNEFOLIO: Out of memory"});
    EXPECT_EQ(FLoader, nullptr);
}
