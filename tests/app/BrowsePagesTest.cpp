// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The browsing pages: what the information panel shows after each action,
// discs and tracks found again by their occurrence, page switches, keyboard
// selection.
#include "AppTestSupport.h"
#include "RefuseThreads.h"

#include "app/BackgroundLoad.h"
#include "app/models/ArtistTrackOrders.h"
#include "app/models/ListOrder.h"
#include "app/models/ShownTexts.h"
#include "app/models/TCatalogueTreeModel.h"
#include "app/system/AnsiQString.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace app_testing;

namespace {

// Queen has two discs titled "Live Killers": a live one with a note, then a
// single with disc number 2. Dylan has "Song" on his first and third disc
// and "song" on the second.
const char* const Catalogue = R"([q1]
artist=Queen
title=Live Killers
live=1
note=Recorded & mixed
numtracks=3
0=Intro
1=
2=We Will Rock You
[q2]
artist=Queen
title=Live Killers
single=1
disc=2
numtracks=1
0=Intro
[q3]
artist=Queen
title=Jazz
disc=-1
numtracks=1
0=Mustapha
[d1]
artist=Dylan
title=Rock &Roll
numtracks=1
0=Song
[d2]
artist=Dylan
title=Second
numtracks=1
0=song
[d3]
artist=Dylan
title=Third
numtracks=1
0=Song
)";

// The panel in one line: Artist group | Properties group | Note group | CD group.
std::string Panel(const TFMain& m) {
    const auto text = [](const TLabel* label) { return label->Caption().toStdString(); };
    std::string properties = "-";
    if (!m.PLabel1->isHidden()) {
        properties = text(m.PLabel1) + " " + text(m.PLabel2) + (m.PLabel2->isEnabled() ? "+" : "-") + " " +
                     text(m.PLabel3) + (m.PLabel3->isEnabled() ? "+" : "-");
        if (!m.PLabel4->isHidden()) properties += " " + text(m.PLabel4) + " " + text(m.PLabel5);
        EXPECT_EQ(m.PLabel4->isHidden(), m.PLabel5->isHidden());
    } else {
        for (const TLabel* label : {m.PLabel2, m.PLabel3, m.PLabel4, m.PLabel5})
            EXPECT_TRUE(label->isHidden());
    }
    return text(m.ALabel1) + "; " + text(m.ALabel2) + "; " + text(m.ALabel3) + " | " + properties + " | " +
           text(m.NLabel1) + ": " + text(m.NLabel2) + " | " + text(m.CLabel1) + ": " + text(m.CLabel2);
}

class BrowsePages : public testing::Test {
  protected:
    void SetUp() override {
        Viewer = StartOver(Catalogue);
        ASSERT_TRUE(Viewer);
        Main = Viewer->Main.get();
        Main->show();
    }

    QModelIndex Node(std::initializer_list<int> rows) const {
        const TCatalogueTreeModel& tree = Main->TreeView1->Items();
        QModelIndex node;
        for (const int row : rows)
            node = tree.index(row, 0, node);
        return node;
    }
    // Clicks the node, after clicking open the nodes above it, as a person does.
    void ClickNode(std::initializer_list<int> rows) {
        ClickTab(*Main->PageControl1, Main->TabSheet1);
        QModelIndex node;
        for (const int& row : rows) {
            node = Main->TreeView1->Items().index(row, 0, node);
            if (&row == rows.end() - 1) break;
            if (!Main->TreeView1->isExpanded(node)) ClickExpander(*Main->TreeView1, node);
            ASSERT_TRUE(Main->TreeView1->isExpanded(node));
        }
        ClickItem(*Main->TreeView1, node);
    }
    int Row(const TListBox* list, const char* text) const {
        for (int i = 0; i < list->Items().Count(); ++i)
            if (list->Items().Item(i) == text) return i;
        return -1;
    }
    void ClickArtist(const char* name) {
        ClickTab(*Main->PageControl1, Main->TabSheet2);
        ClickRow(*Main->ListBox1, Row(Main->ListBox1, name));
    }
    void ClickTrack(int row) { ClickRow(*Main->ListBox2, row); }
    QStringList Tracks() const {
        QStringList items;
        for (int i = 0; i < Main->ListBox2->Items().Count(); ++i)
            items << QString::fromStdString(std::string(Main->ListBox2->Items().Item(i)));
        return items;
    }

    TSettingsSandbox Sandbox;
    TRecorder Recorder;
    std::unique_ptr<TViewer> Viewer;
    TFMain* Main = nullptr;
};

const std::string QueenArtist = "Queen; CDs: 3 (singles: 1); Tracks: 4";
const std::string DylanArtist = "Dylan; CDs: 3; Tracks: 3";
const std::string EmptyPanel = "; ;  | - | :  | : ";

TEST_F(BrowsePages, TreeSelectionsFillThePanel) {
    // Artists stand in catalogue order: Dylan, Queen.
    const struct {
        std::initializer_list<int> Node;
        std::string Shown;
    } cases[] = {
        {{1}, QueenArtist + " | - | :  | : "},
        {{1, 0}, QueenArtist + " | Properties Single- Live+ | Note: Recorded & mixed | : "},
        {{1, 1}, QueenArtist + " | Properties Single+ Live- Disc: 2 | :  | : "},
        {{1, 0, 1}, QueenArtist + " | Properties Single- Live+ | Note: Recorded & mixed | : "},
        {{1, 1, 0}, QueenArtist + " | Properties Single+ Live- Disc: 2 | :  | : "},
        {{1, 2}, QueenArtist + " | Properties Single- Live- Disc: -1 | :  | : "},
        {{0, 0}, DylanArtist + " | Properties Single- Live- | :  | : "},
    };
    for (const auto& c : cases) {
        ClickNode(c.Node);
        EXPECT_EQ(Panel(*Main), c.Shown) << Main->TreeView1->currentIndex().data().toString().toStdString();
    }
    EXPECT_EQ(Main->GLabel4->Caption(), "Artists: 2"); // clearing never touches the General group
}

TEST_F(BrowsePages, ListSelectionsFillThePanel) {
    ClickArtist("Queen");
    EXPECT_EQ(Panel(*Main), QueenArtist + " | - | :  | : ");
    EXPECT_EQ(Tracks(), QStringList({"Intro", "Intro", "Mustapha", "We Will Rock You"}));

    ClickTrack(Row(Main->ListBox2, "Mustapha"));
    EXPECT_EQ(Panel(*Main), QueenArtist + " | - | :  | CD: Jazz");

    // Another artist empties the CD group and the track selection.
    ClickArtist("Dylan");
    EXPECT_EQ(Panel(*Main), DylanArtist + " | - | :  | : ");
    EXPECT_EQ(Main->ListBox2->ItemIndex(), -1);
}

TEST_F(BrowsePages, EqualTrackNamesResolveByOccurrence) {
    ClickArtist("Dylan");
    // Names equal but for case stand together, in byte order; exactly equal
    // ones in adding order, each finding its own disc.
    ASSERT_EQ(Tracks(), QStringList({"Song", "Song", "song"}));
    const char* const discs[] = {"Rock &Roll", "Third", "Second"};
    for (int row = 0; row < 3; ++row) {
        ClickTrack(row);
        EXPECT_EQ(Main->CLabel2->Caption(), discs[row]) << row;
    }
}

TEST_F(BrowsePages, PageSwitchesShowTheSelectionsAgain) {
    ClickNode({1, 1});
    const std::string tree = Panel(*Main);
    ClickArtist("Dylan");
    ClickTrack(2);
    const std::string lists = Panel(*Main);
    EXPECT_EQ(lists, DylanArtist + " | - | :  | CD: Second");

    for (QWidget* page : {Main->TabSheet3, Main->TabSheet4}) {
        ClickTab(*Main->PageControl1, page);
        EXPECT_EQ(Panel(*Main), EmptyPanel);
        EXPECT_EQ(Main->GLabel2->Caption(), "CDs: 6 (singles: 1)");
    }
    ClickTab(*Main->PageControl1, Main->TabSheet2);
    EXPECT_EQ(Panel(*Main), lists);
    EXPECT_EQ(Tracks(), QStringList({"Song", "Song", "song"})); // not refilled
    ClickTab(*Main->PageControl1, Main->TabSheet1);
    EXPECT_EQ(Panel(*Main), tree);
}

TEST_F(BrowsePages, PagesWithoutSelectionShowOnlyTheGeneralGroup) {
    // The focus makes a view's first row current, but selects nothing.
    for (QWidget* view : {static_cast<QWidget*>(Main->TreeView1), static_cast<QWidget*>(Main->ListBox1)}) {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(view, &focus);
    }
    ASSERT_TRUE(Main->TreeView1->currentIndex().isValid());
    EXPECT_EQ(Panel(*Main), EmptyPanel);
    ClickTab(*Main->PageControl1, Main->TabSheet2);
    EXPECT_EQ(Panel(*Main), EmptyPanel);
    ClickTab(*Main->PageControl1, Main->TabSheet1);
    EXPECT_EQ(Panel(*Main), EmptyPanel);
    EXPECT_EQ(Main->GLabel3->Caption(), "Tracks: 7");
}

TEST_F(BrowsePages, KeyboardSelectionRunsTheHandlers) {
    ClickTab(*Main->PageControl1, Main->TabSheet2);
    Main->ListBox1->setFocus();
    QTest::keyClick(Main->ListBox1, Qt::Key_Down);
    EXPECT_EQ(Panel(*Main), DylanArtist + " | - | :  | : ");
    QTest::keyClick(Main->ListBox1, Qt::Key_Down);
    EXPECT_EQ(Panel(*Main), QueenArtist + " | - | :  | : ");
    QTest::keyClick(Main->ListBox2, Qt::Key_Down);
    QTest::keyClick(Main->ListBox2, Qt::Key_Down);
    EXPECT_EQ(Panel(*Main), QueenArtist + " | - | :  | CD: Live Killers");

    ClickTab(*Main->PageControl1, Main->TabSheet1);
    QTest::keyClick(Main->TreeView1, Qt::Key_Down);
    EXPECT_EQ(Panel(*Main), DylanArtist + " | - | :  | : ");
    QTest::keyClick(Main->TreeView1, Qt::Key_Down);
    EXPECT_EQ(Panel(*Main), QueenArtist + " | - | :  | : ");
}

TEST_F(BrowsePages, ASelectionStaysWhenCtrlClickedOrWhenTheEmptyPartIsClicked) {
    ClickArtist("Queen");
    ClickTrack(2);
    const std::string lists = Panel(*Main);
    for (TListBox* list : {Main->ListBox1, Main->ListBox2}) {
        const int selected = list->ItemIndex();
        ClickItem(*list, list->model()->index(selected, 0), Qt::ControlModifier);
        EXPECT_EQ(list->ItemIndex(), selected) << "ctrl " << list->objectName().toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, list->viewport()->height() - 3));
        EXPECT_EQ(list->ItemIndex(), selected) << list->objectName().toStdString();
    }
    EXPECT_EQ(Panel(*Main), lists);
    EXPECT_EQ(Tracks().size(), 4);

    ClickNode({1, 0});
    const std::string tree = Panel(*Main);
    ClickItem(*Main->TreeView1, Node({1, 0}), Qt::ControlModifier);
    Main->TreeView1->setFocus();
    QTest::keyClick(Main->TreeView1, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Panel(*Main), tree);
}

TEST_F(BrowsePages, AProgrammaticSelectionRunsTheHandlersToo) {
    Main->TreeView1->setCurrentIndex(Node({1, 1, 0}));
    EXPECT_EQ(Panel(*Main), QueenArtist + " | Properties Single+ Live- Disc: 2 | :  | : ");
    ClickTab(*Main->PageControl1, Main->TabSheet2);
    Main->ListBox1->SetItemIndex(Row(Main->ListBox1, "Dylan"));
    Main->ListBox2->SetItemIndex(1); // the second "Song"
    EXPECT_EQ(Panel(*Main), DylanArtist + " | - | :  | CD: Third");
}

// "Big", an artist with more tracks than are sorted on a click, and "Small".
std::string BigArtistText() {
    const char* const words[] = {"love",
                                 "Love",
                                 "L\xD6VE",
                                 "l\xF6ve",
                                 "heart",
                                 "h\xE9"
                                 "art",
                                 "\xC9lodie",
                                 "elodie",
                                 "Zoe",
                                 "9 lives",
                                 "a-b",
                                 "ab",
                                 "",
                                 "\xDF"};
    std::string text;
    int tracks = 0;
    // Enough tracks to be listed in several parts; discs without named
    // tracks, tracks without a key and empty ones between them.
    for (int disc = 0; tracks < 150'000; ++disc) {
        text += "[big" + std::to_string(disc) + "]\nartist=Big\ntitle=T\nnumtracks=12\n";
        if (disc % 17 == 3) continue;
        for (int track = 0; track < 12; ++track) {
            const unsigned pick = static_cast<unsigned>(disc * 7 + track * 13);
            if (pick % 11 == 0) continue;
            if (pick % 11 == 1) {
                text += std::to_string(track) + "=\n";
                continue;
            }
            text += std::to_string(track) + "=" + words[pick % std::size(words)] + " " +
                    words[(pick / 3) % std::size(words)] + "\n";
            ++tracks;
        }
    }
    text += "[s]\nartist=Small\ntitle=S\nnumtracks=1\n0=x\n";
    return text;
}

// The tracks of "Big" as a click on it lists them: sorted by the click's own sort.
std::vector<std::string_view> BigArtistTracksSorted(const FOLIODB& catalogue) {
    std::vector<std::string_view> expected;
    struct TCollect : TStringsTarget {
        std::vector<std::string_view>& Items;
        explicit TCollect(std::vector<std::string_view>& items) : Items(items) {}
        void Add(std::string_view item) override { Items.push_back(item); }
    } collect(expected);
    catalogue.FillTrackList(collect, "Big");
    SortListItems(expected, AnsiCodePage());
    return expected;
}

// The row of `name` in a list, -1 where it is not.
int RowOf(const TListBox& list, std::string_view name) {
    for (int i = 0; i < list.Items().Count(); ++i)
        if (list.Items().Item(i) == name) return i;
    return -1;
}

// The artists' page shown and the big artist clicked, as a person does it.
void ClickBigArtist(TFMain& main) {
    ClickTab(*main.PageControl1, main.TabSheet2);
    ClickRow(*main.ListBox1, RowOf(*main.ListBox1, "Big"));
}

// An artist with more tracks than are sorted on a click: what a click shows
// is what the click's own sort gives, at the first click (which may wait for
// the order worked out ahead) and again after another artist's.
TEST(BrowsePagesBigArtist, TracksSortedAheadComeInTheClicksOrder) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer = StartOver(BigArtistText());
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    const std::vector<std::string_view> expected = BigArtistTracksSorted(*main.Catalogue);
    ASSERT_TRUE(main.TrackOrders);
    ClickTab(*main.PageControl1, main.TabSheet2);
    for (const char* artist : {"Big", "Small", "Big"}) {
        ClickRow(*main.ListBox1, RowOf(*main.ListBox1, artist));
        if (std::string_view(artist) != "Big") continue;
        EXPECT_NE(main.TrackOrders->OrderOf("Big"), nullptr);
        ASSERT_EQ(main.ListBox2->Items().Count(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(main.ListBox2->Items().Item(static_cast<int>(i)).data(), expected[i].data()) << i;
    }
    EXPECT_EQ(main.TrackOrders->OrderOf("Small"), nullptr);
    // A screen reader reads the list as it is shown: its rows, the first and,
    // after End on the keyboard, the last; the panel counts every track.
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(main.ListBox2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_NE(list->tableInterface(), nullptr);
    EXPECT_EQ(list->tableInterface()->rowCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(list->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), ToQString(expected.front()));
    // The list, longer than a layout batch, has its first rows placed at
    // once; End, before the batches between events are done, still goes to
    // the last row.
    ASSERT_GT(expected.size(), static_cast<std::size_t>(TListBox::LayoutBatch));
    EXPECT_FALSE(main.ListBox2->visualRect(main.ListBox2->Items().index(0)).isEmpty());
    EXPECT_FALSE(main.ListBox2->LaidOut());
    main.ListBox2->selectionModel()->setCurrentIndex(main.ListBox2->Items().index(0),
                                                     QItemSelectionModel::NoUpdate);
    QTest::keyClick(main.ListBox2, Qt::Key_End);
    const int last = static_cast<int>(expected.size()) - 1;
    EXPECT_EQ(main.ListBox2->ItemIndex(), last);
    EXPECT_TRUE(main.ListBox2->LaidOut());
    EXPECT_FALSE(main.ListBox2->visualRect(main.ListBox2->Items().index(last)).isEmpty());
    EXPECT_EQ(list->tableInterface()->cellAt(last, 0)->text(QAccessible::Name), ToQString(expected.back()));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main.ALabel3)->text(QAccessible::Name),
              QString("Tracks: %1").arg(expected.size()));
    // Closing while the orders are still being worked out ends at once,
    // and the artists not reached have none.
    { TArtistTrackOrders early(*main.Catalogue, AnsiCodePage(), 1); }
    TArtistTrackOrders early(*main.Catalogue, AnsiCodePage(), 1);
    const TArtistTrackOrders::TOrder big = early.OrderOf("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->size(), expected.size());
}

// Started as the program starts, beside the load, on one core: the biggest
// artists' lists are cut before the window shows, so a click at once waits
// for nothing.
TEST(BrowsePagesBigArtist, StartedBesideTheLoadTheBigListsAreCutBeforeTheWindow) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const QByteArray threads = qgetenv("TUNEFOLIO_THREADS");
    qputenv("TUNEFOLIO_THREADS", "1");
    TBackgroundLoad load([] { return TIni::FromBytes(BigArtistText()); });
    const auto viewer = StartUp(load);
    if (threads.isEmpty())
        qunsetenv("TUNEFOLIO_THREADS");
    else
        qputenv("TUNEFOLIO_THREADS", threads);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    ASSERT_TRUE(main.TrackOrders);
    EXPECT_EQ(&main.TrackOrders->Catalogue(), main.Catalogue.get());
    EXPECT_TRUE(main.TrackOrders->IsCut());
    main.show();
    const std::vector<std::string_view> expected = BigArtistTracksSorted(*main.Catalogue);
    ClickBigArtist(main);
    ASSERT_EQ(main.ListBox2->Items().Count(), static_cast<int>(expected.size()));
    for (const std::size_t i : {std::size_t{0}, expected.size() / 2, expected.size() - 1})
        EXPECT_EQ(main.ListBox2->Items().Item(static_cast<int>(i)), expected[i]) << i;
}

// A big artist's texts as a list shows them, counting the rows read: a run
// not yet sorted is sorted when one of its rows is read.
class TReadRows final : public TShownTexts {
  public:
    TReadRows(std::size_t count, std::string last) : Count(count), Last(std::move(last)) {}
    std::size_t size() const override { return Count; }
    std::string_view operator[](std::size_t row) const override {
        Highest = std::max(Highest, row);
        return row + 1 == Count ? std::string_view(Last) : std::string_view("track");
    }
    mutable std::size_t Highest = 0;

  private:
    std::size_t Count;
    std::string Last;
};

// Shown and painted, a list longer than a layout batch reads the rows in
// view and no other (the view sizes all rows from the last one's hint),
// and every row is as wide as the list, whatever the last row's text.
TEST(BrowsePagesBigArtist, AListShownReadsOnlyTheRowsInView) {
    TListBox list(true);
    list.resize(120, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto texts = std::make_shared<TReadRows>(3 * TListBox::LayoutBatch, std::string(400, 'W'));
    list.Items().Show(texts);
    for (int wait = 0; wait < 1000 && list.visualRect(list.Items().index(0)).isEmpty(); ++wait)
        QCoreApplication::processEvents();
    QTest::qWait(50);
    ASSERT_FALSE(list.visualRect(list.Items().index(0)).isEmpty());
    EXPECT_GT(texts->Highest, 0u);
    EXPECT_LT(texts->Highest, 100u);
    EXPECT_EQ(list.visualRect(list.Items().index(0)).width(), list.viewport()->width());
    // End reaches the last row, which is then read.
    list.selectionModel()->setCurrentIndex(list.Items().index(0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.ItemIndex(), static_cast<int>(texts->size()) - 1);
    list.viewport()->repaint();
    EXPECT_EQ(texts->Highest, texts->size() - 1);
    // Painted cut short at the list's edge, the row is read out whole.
    QAccessibleInterface* const spoken = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->tableInterface()->cellAt(list.ItemIndex(), 0)->text(QAccessible::Name),
              QString(400, 'W'));
}

// What a person reaches at once after the click, before the runs behind are
// all sorted, is the sorted list's: End goes to its last row, Page Up above
// it, a typed letter to the first row that begins with it, a click to a row
// shown, a screen reader to any row; and the rows stay once all is sorted.
TEST(BrowsePagesBigArtist, RowsReachedAtOnceAreTheSortedListsRows) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer = StartOver(BigArtistText());
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ClickBigArtist(main);
    TListBox& tracks = *main.ListBox2;
    std::vector<std::pair<int, const char*>> reached; // row and text, as shown then
    const auto note = [&] {
        const int row = tracks.ItemIndex();
        reached.emplace_back(row, row < 0 ? nullptr : tracks.Items().Item(row).data());
    };
    // As a person sees it: the first rows painted, then clicked.
    for (int wait = 0; wait < 1000 && tracks.visualRect(tracks.Items().index(3)).isEmpty(); ++wait)
        QCoreApplication::processEvents();
    ClickRow(tracks, 3);
    note();
    QTest::keyClick(&tracks, Qt::Key_End);
    note();
    QTest::keyClick(&tracks, Qt::Key_PageUp);
    note();
    QTest::keyClick(&tracks, Qt::Key_Home);
    QTest::keyClicks(&tracks, "z");
    note();
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(&tracks);
    ASSERT_NE(list, nullptr);
    const int middle = tracks.Items().Count() / 2;
    const QString spoken = list->tableInterface()->cellAt(middle, 0)->text(QAccessible::Name);

    const std::vector<std::string_view> expected = BigArtistTracksSorted(*main.Catalogue);
    ASSERT_EQ(tracks.Items().Count(), static_cast<int>(expected.size()));
    const int last = static_cast<int>(expected.size()) - 1;
    ASSERT_EQ(reached.size(), 4u);
    EXPECT_EQ(reached[0].first, 3);
    EXPECT_EQ(reached[1].first, last);
    EXPECT_LT(reached[2].first, last);
    const auto z = std::find_if(expected.begin(), expected.end(), [](std::string_view text) {
        return !text.empty() && (text[0] == 'z' || text[0] == 'Z');
    });
    ASSERT_NE(z, expected.end());
    EXPECT_EQ(reached[3].first, z - expected.begin());
    for (const auto& [row, text] : reached)
        if (row >= 0) {
            EXPECT_EQ(text, expected[static_cast<std::size_t>(row)].data()) << row;
        }
    EXPECT_EQ(spoken, ToQString(expected[static_cast<std::size_t>(middle)]));
    const TArtistTrackOrders::TOrder order = main.TrackOrders->OrderOf("Big");
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->SortAll(nullptr));
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(tracks.Items().Item(static_cast<int>(i)).data(), expected[i].data()) << i;
}

#ifdef __linux__
// Where the system gives no thread (a process or cgroup limit), the viewer
// still loads and shows the catalogue, and the big artist's tracks are
// sorted on the click instead of ahead: the same list, and the window stays.
TEST(BrowsePagesBigArtist, WithoutThreadsTheClickSortsTheTracks) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const int refusedBefore = testing_support::RefusedThreads();
    const testing_support::TRefuseThreads refuse;
    const auto viewer = StartOver(BigArtistText());
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    EXPECT_GT(testing_support::RefusedThreads(), refusedBefore) << "no thread was asked for";
    ASSERT_TRUE(main.TrackOrders);
    EXPECT_EQ(main.TrackOrders->OrderOf("Big"), nullptr);
    const std::vector<std::string_view> expected = BigArtistTracksSorted(*main.Catalogue);
    ClickBigArtist(main);
    ASSERT_EQ(main.ListBox2->Items().Count(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(main.ListBox2->Items().Item(static_cast<int>(i)), expected[i]) << i;
    EXPECT_TRUE(main.isVisible());
}
#endif

TEST(BrowsePagesEmpty, ClickingIntoAnEmptyArtistListChangesNothing) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer = StartOver("");
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ClickTab(*main.PageControl1, main.TabSheet2);
    main.ALabel1->SetCaption("kept");
    QTest::mouseClick(main.ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(main.ALabel1->Caption(), "kept");
    EXPECT_EQ(main.GLabel2->Caption(), "CDs: 0");
    EXPECT_EQ(main.GLabel3->Caption(), "Tracks: 0");
    EXPECT_EQ(main.GLabel4->Caption(), "Artists: 0");
}

} // namespace
