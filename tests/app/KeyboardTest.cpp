// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The viewer by the keyboard alone, and what a screen reader is told on the
// way: the focus after a search, the splitter's keys, the corner buttons'
// keys and Tab order, the About box's links, the described selection, the
// tree's opened nodes.
#include "AppTestSupport.h"

#include "app/TAboutBox.h"
#include "app/widgets/AccessibilityEvents.h"
#include "app/widgets/TGrabBar.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TLinkLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitterHandle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

const char* const Catalogue = "[a]\nartist=Salt\ntitle=Rock\nnumtracks=2\n0=x\n1=y\nlive=1\nnote=Loud\n"
                              "[b]\nartist=Salt\ntitle=Calm\nnumtracks=1\n0=z\nsingle=1\ndisc=2\n"
                              "[c]\nartist=Pepper\ntitle=Dry\nnumtracks=1\n0=w\n";

// The accessibility events the controls tell while it lives, as the bus would get them.
class TBusRecorder {
  public:
    struct TEvent {
        QAccessible::Event Type;
        QObject* Object;
        QString Name, Description;
        QAccessible::State Changed;
        QVariant Value;
    };
    TBusRecorder() {
        SetAccessibilityListener([this](QAccessibleEvent& event) {
            QAccessibleInterface* target = event.accessibleInterface();
            TEvent seen{event.type(), event.object(), {}, {}, {}, {}};
            if (target) {
                seen.Name = target->text(QAccessible::Name);
                seen.Description = target->text(QAccessible::Description);
            }
            if (event.type() == QAccessible::StateChanged)
                seen.Changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
            if (event.type() == QAccessible::ValueChanged)
                seen.Value = static_cast<QAccessibleValueChangeEvent&>(event).value();
            Events.push_back(seen);
        });
    }
    ~TBusRecorder() { SetAccessibilityListener({}); }
    TBusRecorder(const TBusRecorder&) = delete;
    TBusRecorder& operator=(const TBusRecorder&) = delete;
    std::vector<TEvent> Events;
};

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Viewer = StartOver(Catalogue);
        ASSERT_TRUE(Viewer);
        Main = Viewer->Main.get();
        Main->show();
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main));
    }
    // Tab pressed where the focus is, as often as asked; the focused control's name.
    QString Tab(int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QString Description(QAbstractItemView& view) {
        return view.model()->data(view.currentIndex(), Qt::AccessibleDescriptionRole).toString();
    }

    TSettingsSandbox Sandbox;
    TRecorder Recorder;
    std::unique_ptr<TViewer> Viewer;
    TFMain* Main = nullptr;
};

TEST_F(KeyboardTest, AFindByTheKeyboardEndsInTheSearchBoxWithTheCountToldThere) {
    ClickTab(*Main->PageControl1, Main->TabSheet3);
    const struct {
        const char* Expression;
        Qt::Key Key;
        QWidget* From;
        const char* Told;
    } cases[] = {
        {"salt", Qt::Key_Return, Main->SEdit, "Found: 3"}, // Enter in the box
        {"salt", Qt::Key_Return, Main->SEdit, "Found: 3"}, // the same count is said again
        {"(", Qt::Key_Space, Main->SButton, "Error: could not parse search string"},
        {"pepper", Qt::Key_Space, Main->SButton, "Found: 1"},
    };
    for (const auto& c : cases) {
        Main->SEdit->setText(c.Expression);
        c.From->setFocus();
        TBusRecorder bus;
        QTest::keyClick(c.From, c.Key);
        EXPECT_EQ(Main->SLabel4->Caption(), c.Told) << c.Expression;
        // From the box or from its button, the search ends with the focus in the box.
        EXPECT_EQ(QApplication::focusWidget(), Main->SEdit) << c.Expression;
        // Said at once, as a notification shown, the last the bus is told.
        ASSERT_FALSE(bus.Events.empty()) << c.Expression;
        EXPECT_EQ(bus.Events.back().Type, QAccessible::ObjectShow);
        EXPECT_EQ(bus.Events.back().Name, c.Told);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(bus.Events.back().Object)->role(),
                  QAccessible::Notification);
    }
}

TEST_F(KeyboardTest, TheSplitterTakesTheFocusBetweenTheListsAndMovesByItsKeys) {
    ClickTab(*Main->PageControl1, Main->TabSheet2);
    Main->ListBox1->setFocus();
    QSplitterHandle* bar = Main->GrabBar1->Handle();
    ASSERT_EQ(Tab(), "GrabBar1Handle");
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(bar);
    EXPECT_EQ(read->role(), QAccessible::Splitter);
    EXPECT_EQ(read->text(QAccessible::Name), "Width of Artists");
    const int widest = Main->GrabBar1->MaximumLeft();
    const struct {
        Qt::Key Key;
        int Left;
    } cases[] = {
        {Qt::Key_Right, 160}, {Qt::Key_Right, 168},  {Qt::Key_Left, 160},     {Qt::Key_Home, 0},
        {Qt::Key_Left, 0},    {Qt::Key_End, widest}, {Qt::Key_Right, widest}, {Qt::Key_Left, widest - 8},
    };
    for (const auto& c : cases) {
        TBusRecorder bus;
        QTest::keyClick(bar, c.Key);
        EXPECT_EQ(Main->GrabBar1->Left(), c.Left) << c.Key;
        EXPECT_EQ(Main->ListBox1->width(), c.Left) << c.Key;
        EXPECT_EQ(Main->ListBox2->x(), c.Left + TGrabBar::Thickness) << c.Key;
        EXPECT_EQ(read->valueInterface()->currentValue().toInt(), c.Left);
        ASSERT_FALSE(bus.Events.empty()) << c.Key;
        EXPECT_EQ(bus.Events.back().Type, QAccessible::ValueChanged);
        EXPECT_EQ(bus.Events.back().Value.toInt(), c.Left);
    }
    EXPECT_EQ(Tab(), "ListBox2");
    // The position the keys left is the one kept at close.
    Main->close();
    EXPECT_EQ(QSettings(TRegistry::StoreFormat(), QSettings::UserScope, "Quillspar", "TUNEFOLIO")
                  .value("splitpos")
                  .toInt(),
              widest - 8);
}

TEST_F(KeyboardTest, TheCornerButtonsAreReachedByTabAndByTheirKeys) {
    ClickTab(*Main->PageControl1, Main->TabSheet4);
    Main->RButton->setFocus();
    EXPECT_EQ(Tab(), "SpeedButton3");
    EXPECT_EQ(Tab(), "SpeedButton2");
    EXPECT_EQ(Tab(), "SpeedButton1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main->SpeedButton3)->text(QAccessible::Description),
              "Ctrl+O");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main->SpeedButton1)->text(QAccessible::Description),
              "F1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main->SpeedButton2)->text(QAccessible::Description),
              "Ctrl+F1");

    // The About box opens with OK focused; Tab goes to the links and back to
    // OK, Enter and Space open them, Enter on OK closes the box. (Its key F1,
    // a shortcut the system's key events reach, is pressed in the end-to-end test.)
    QStringList focused;
    QTimer::singleShot(0, [&] {
        TAboutBox& about = *AboutBox;
        if (!QTest::qWaitForWindowActive(&about)) return about.reject();
        focused << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            if (key == Qt::Key_Tab) focused << QApplication::focusWidget()->objectName();
        }
        EXPECT_TRUE(about.isVisible()); // Enter and Space on a link do not close the box
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ClickButton(*Main->SpeedButton1);
    EXPECT_EQ(focused, QStringList({"OKButton", "email2", "url2", "OKButton"}));
    EXPECT_FALSE(AboutBox->isVisible());
    ASSERT_EQ(Recorder.ShellRequests.size(), 2);
    EXPECT_TRUE(Recorder.ShellRequests[0].startsWith("mailto:"));
    EXPECT_TRUE(Recorder.ShellRequests[0].endsWith("?subject=Burned"));
    EXPECT_FALSE(Recorder.ShellRequests[1].startsWith("mailto:"));
}

TEST_F(KeyboardTest, TheSelectedItemIsDescribedWithWhatThePanelShows) {
    // The tree by the arrow keys, its artists in the catalogue's order.
    Main->TreeView1->setFocus();
    TTreeView& tree = *Main->TreeView1;
    const struct {
        Qt::Key Key;
        const char *Name, *Heard;
    } treeCases[] = {
        {Qt::Key_Down, "Salt", "level 1, CDs: 2 (singles: 1), Tracks: 3"},
        {Qt::Key_Up, "Pepper", "level 1, CDs: 1, Tracks: 1"},
        {Qt::Key_Down, "Salt", "level 1, CDs: 2 (singles: 1), Tracks: 3"},
        {Qt::Key_Right, "Salt", "level 1, CDs: 2 (singles: 1), Tracks: 3"},
        {Qt::Key_Down, "Rock", "level 2, Single: no, Live: yes, Note: Loud"},
        {Qt::Key_Down, "Calm", "level 2, Single: yes, Live: no, Disc: 2"},
        {Qt::Key_Right, "Calm", "level 2, Single: yes, Live: no, Disc: 2"},
        {Qt::Key_Down, "1. z", "level 3"},
        {Qt::Key_Up, "Calm", "level 2, Single: yes, Live: no, Disc: 2"},
    };
    for (const auto& c : treeCases) {
        QTest::keyClick(&tree, c.Key);
        EXPECT_EQ(tree.currentIndex().data().toString().toStdString(), c.Name);
        EXPECT_EQ(Description(tree).toStdString(), c.Heard) << c.Name;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main->PLabel2)->text(QAccessible::Name), "Single: yes");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Main->PLabel3)->text(QAccessible::Name), "Live: no");
    // A node never selected carries only its level; one selected before keeps what it showed.
    EXPECT_EQ(tree.model()->data(tree.model()->index(0, 0, tree.model()->index(0, 0)),
                                 Qt::AccessibleDescriptionRole),
              "level 2");
    EXPECT_EQ(tree.model()->data(tree.model()->index(0, 0), Qt::AccessibleDescriptionRole),
              "level 1, CDs: 1, Tracks: 1");

    ClickTab(*Main->PageControl1, Main->TabSheet2);
    Main->ListBox1->setFocus();
    QTest::keyClick(Main->ListBox1, Qt::Key_End);
    EXPECT_EQ(Description(*Main->ListBox1), "CDs: 2 (singles: 1), Tracks: 3");
    Main->ListBox2->setFocus();
    const struct {
        Qt::Key Key;
        const char *Name, *Heard;
    } listCases[] = {
        {Qt::Key_End, "z", "CD: Calm"}, {Qt::Key_Home, "x", "CD: Rock"}, {Qt::Key_Down, "y", "CD: Rock"}};
    for (const auto& c : listCases) {
        QTest::keyClick(Main->ListBox2, c.Key);
        EXPECT_EQ(Main->ListBox2->currentIndex().data().toString().toStdString(), c.Name);
        EXPECT_EQ(Description(*Main->ListBox2).toStdString(), c.Heard) << c.Name;
    }
    // Another artist refills the tracks, and no old description is left on them.
    Main->ListBox1->setFocus();
    QTest::keyClick(Main->ListBox1, Qt::Key_Home);
    EXPECT_EQ(
        Main->ListBox2->model()->data(Main->ListBox2->model()->index(0, 0), Qt::AccessibleDescriptionRole),
        "");
}

TEST_F(KeyboardTest, OpeningAndClosingTheCurrentNodeIsTold) {
    TTreeView& tree = *Main->TreeView1;
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_Up);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
        TBusRecorder bus;
        QTest::keyClick(&tree, key);
        const auto told = std::find_if(bus.Events.begin(), bus.Events.end(), [](const auto& event) {
            return event.Type == QAccessible::StateChanged && event.Changed.expanded;
        });
        ASSERT_NE(told, bus.Events.end()) << key;
        EXPECT_EQ(told->Name.toStdString(), "Pepper");
    }
}

TEST(Names, EveryListIsNamedByWhatItHolds) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer = StartOver(Catalogue);
    ASSERT_TRUE(viewer);
    const std::pair<QWidget*, const char*> named[] = {
        {viewer->Main->TreeView1, "Tree"},  {viewer->Main->ListBox1, "Artists"},
        {viewer->Main->ListBox2, "Tracks"}, {viewer->Main->ListBox3, "Artists"},
        {viewer->Main->SListBox, "Result"},
    };
    for (const auto& [list, name] : named)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), name)
            << list->objectName().toStdString();
}

} // namespace
