// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The main window's layout: designed places, the minimum size, what the
// anchors do when the window grows, and the keyboard order of the pages.
#include "AppTestSupport.h"
#include "Wine.h"

#include "app/widgets/TLabel.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

class WindowLayout : public testing::Test {
  protected:
    void SetUp() override {
        Viewer = StartOver("[a]\nartist=A\ntitle=T\nnumtracks=1\n0=x\n");
        ASSERT_TRUE(Viewer);
        Main = Viewer->Main.get();
        Main->show();
        QApplication::processEvents();
    }
    QRect Place(const char* name) const { return Control<QWidget>(*Main, name)->geometry(); }

    TSettingsSandbox Sandbox;
    TRecorder Recorder;
    std::unique_ptr<TViewer> Viewer;
    TFMain* Main = nullptr;
};

// Designed rectangle, and how it moves (x, y) and grows (w, h) per pixel the parent grows.
struct TExpected {
    const char* Name;
    QRect Designed;
    int X, Y, W, H;
};

TEST_F(WindowLayout, AnchoredControlsFollowTheWindow) {
    const TExpected onWindow[] = {
        {"PageControl1", {8, 8, 489, 373}, 0, 0, 1, 1},   {"SpeedButton1", {648, 360, 23, 22}, 1, 1, 0, 0},
        {"SpeedButton2", {624, 360, 23, 22}, 1, 1, 0, 0}, {"GLabel1", {512, 32, 161, 13}, 1, 0, 0, 0},
        {"ALabel1", {512, 104, 161, 13}, 1, 0, 0, 0},     {"CLabel2", {512, 176, 161, 65}, 1, 0, 0, 0},
        {"NLabel2", {512, 216, 161, 137}, 1, 0, 0, 1},
    };
    const TExpected onPages[] = {
        {"SEdit", {8, 40, 361, 21}, 0, 0, 1, 0},      {"SButton", {384, 40, 75, 22}, 1, 0, 0, 0},
        {"SListBox", {8, 120, 457, 193}, 0, 0, 1, 1}, {"ListBox3", {8, 8, 305, 329}, 0, 0, 1, 1},
        {"RButton", {328, 80, 75, 25}, 1, 0, 0, 0},
    };
    EXPECT_EQ(Main->OuterSize(), QSize(690, 418));
    EXPECT_EQ(Main->minimumSize() + QSize(8, 27), QSize(690, 418));
    const QSize grow(100, 60);
    for (const QSize by : {QSize(0, 0), grow}) {
        Main->SetOuterSize(690 + by.width(), 418 + by.height());
        QApplication::processEvents();
        for (const TExpected& e : onWindow) {
            const QRect d = e.Designed;
            EXPECT_EQ(Place(e.Name), QRect(d.x() + e.X * by.width(), d.y() + e.Y * by.height(),
                                           d.width() + e.W * by.width(), d.height() + e.H * by.height()))
                << e.Name << " grown by " << by.width();
        }
        for (QWidget* page : {Main->TabSheet3, Main->TabSheet4}) {
            Main->PageControl1->setCurrentWidget(page);
            QApplication::processEvents();
            // Distances count from the page's designed client size, 481 x 345.
            const QSize pageGrow = page->size() - QSize(481, 345);
            for (const TExpected& e : onPages) {
                QWidget* control = Control<QWidget>(*Main, e.Name);
                if (control->parentWidget() != page) continue;
                const QRect d = e.Designed;
                EXPECT_EQ(control->geometry(),
                          QRect(d.x() + e.X * pageGrow.width(), d.y() + e.Y * pageGrow.height(),
                                d.width() + e.W * pageGrow.width(), d.height() + e.H * pageGrow.height()))
                    << e.Name << " grown by " << by.width();
            }
        }
    }
}

TEST_F(WindowLayout, TheReportOptionsShowTheirCaptionsWhole) {
    Main->PageControl1->setCurrentWidget(Main->TabSheet4);
    for (const QSize by : {QSize(0, 0), QSize(100, 60)}) {
        Main->SetOuterSize(690 + by.width(), 418 + by.height());
        QApplication::processEvents();
        const int pageGrow = Main->TabSheet4->width() - 481;
        for (const QRadioButton* option : {Main->RRadioButton1, Main->RRadioButton2}) {
            const std::string name = option->objectName().toStdString();
            // At the designed place, kept from the page's right edge; the
            // designed 137 pixels wide, or more where the caption needs it.
            const int top = option == Main->RRadioButton1 ? 32 : 48;
            EXPECT_EQ(option->pos(), QPoint(336 + pageGrow, top)) << name;
            EXPECT_EQ(option->height(), 17) << name;
            EXPECT_GE(option->width(), 137) << name;
            EXPECT_GE(option->width(), option->sizeHint().width())
                << name << " in " << option->font().family().toStdString();
            // (Wine's stand-in for the window font is about twice as wide: the caption runs past the page.)
            if (!testing_support::RunningUnderWine()) {
                EXPECT_LE(option->geometry().right(), Main->TabSheet4->width()) << name;
            }
        }
    }
}

TEST_F(WindowLayout, PanelGroupsShareTheirPlaceWithoutCoveringEachOther) {
    EXPECT_EQ(Place("PLabel1").topLeft(), QPoint(512, 160));
    EXPECT_EQ(Place("PLabel3").topLeft(), QPoint(560, 176));
    EXPECT_EQ(Place("PLabel5").topLeft(), QPoint(627, 176));
    // The CD labels lie over the Properties group and draw no background of their own.
    EXPECT_TRUE(Place("CLabel2").intersects(Place("PLabel2")));
    EXPECT_FALSE(Main->CLabel1->autoFillBackground());
    EXPECT_FALSE(Main->CLabel2->autoFillBackground());
    // Auto-sized labels are as wide as their text.
    EXPECT_EQ(Main->PLabel4->width(), Main->PLabel4->sizeHint().width());
    if (testing_support::RunningUnderWine())
        GTEST_SKIP() << "Wine's stand-in for the window font is wider: PLabel4's text runs into PLabel5";
    EXPECT_LE(Place("PLabel4").right(), Place("PLabel5").left());
}

TEST_F(WindowLayout, TabKeyOrderOfThePages) {
    const auto next = [](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        return w->objectName();
    };
    const std::pair<const char*, const char*> order[] = {
        // The splitter bar between the two lists it divides.
        {"ListBox1", "GrabBar1Handle"},
        {"GrabBar1Handle", "ListBox2"},
        {"SEdit", "SListBox"},
        {"SListBox", "SButton"},
        {"ListBox3", "RRadioButton1"},
        {"RRadioButton1", "RRadioButton2"},
        {"RRadioButton2", "RButton"},
        // After the pages, the corner buttons from left to right.
        {"RButton", "SpeedButton3"},
        {"SpeedButton3", "SpeedButton2"},
        {"SpeedButton2", "SpeedButton1"},
    };
    for (const auto& [from, to] : order)
        EXPECT_EQ(next(Control<QWidget>(*Main, from)), to) << from;
}

} // namespace
