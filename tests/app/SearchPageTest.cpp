// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Search page: Find, the Enter key, the label texts, the result list and
// saving the results.
#include "AppTestSupport.h"

#include "app/models/TSearchResultModel.h"
#include "app/system/SaveFileDialog.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace app_testing;

// Readable failures (defined with the Report page's tests).
void PrintTo(const QString& text, std::ostream* out);

namespace {

// Artists in list order: "" (Nameless), "abba", "Zed".
const char* const Collection = "[1]\r\nartist=Zed\r\ntitle=Last\r\nnumtracks=2\r\n0=Omega\r\n1=Caf\xE9\r\n"
                               "[2]\r\nartist=abba\r\ntitle=First Disc\r\nnumtracks=3\r\n"
                               "0=Alpha Beta\r\n2=Gamma: Delta\r\n"
                               "[3]\r\ntitle=Nameless\r\nnumtracks=1\r\n0=Solo\r\n"
                               "[4]\r\nartist=Zed\r\ntitle=Empty Tracks\r\n";

// Reads the display text through the list's model from the first row to the last, so a comparison
// with the result checks order as well as content. An empty list gives an empty QStringList.
QStringList Shown(const TFMain& main) {
    const QAbstractItemModel* model = main.SListBox->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// Types the expression into the edit box and clicks Find.
void Find(TFMain& main, const QString& expression) {
    // The window is shown and the Search tab brought forward first, so that the simulated keys and
    // clicks reach visible controls.
    main.show();
    ClickTab(*main.PageControl1, main.TabSheet3);
    // keyClicks adds to the text already in the box: without clearing, "zed" after "omega" would
    // search for "omegazed". An empty expression types nothing, so for that case this line alone
    // sets the text.
    main.SEdit->clear();
    QTest::keyClicks(main.SEdit, expression);
    // Callers read the list and the label directly afterwards without waiting, so they rely on the
    // search being finished when the click returns.
    ClickButton(*main.SButton);
}

TEST(SearchPage, FindListsTheLinesAndTheirCount) {
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    EXPECT_EQ(main.SLabel4->Caption(), "Found: 0");
    // Checks the model's signals and indexes at every change in the loop below. In Fatal mode an
    // inconsistency ends the whole test program instead of failing one expectation.
    QAbstractItemModelTester tester(main.SListBox->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);

    // In the last case the phrase "disc alpha" runs across the separator between "First Disc" and
    // "Alpha Beta". Solo comes first although it is the second alternative, because results follow
    // the catalogue and not the expression. Disc 2 has three tracks but no key 1, hence the line
    // that ends after "First Disc: ".
    const struct {
        QString Expression;
        QStringList Lines;
        QString Label;
    } cases[] = {
        {"", // every entry, empty names included, in catalogue order
         {": Nameless: Solo", "abba: First Disc: Alpha Beta", "abba: First Disc: ",
          "abba: First Disc: Gamma: Delta", "Zed: Last: Omega", QString::fromUtf8("Zed: Last: Caf\u00e9")},
         "Found: 6"},
        {QString::fromUtf8("CAF\u00c9"), {QString::fromUtf8("Zed: Last: Caf\u00e9")}, "Found: 1"},
        {"a &", {}, "Error: could not parse search string"}, // the previous results go
        {"tracks", {}, "Found: 0"},                          // a disc without entries
        {" \"disc alpha\" | solo", {": Nameless: Solo", "abba: First Disc: Alpha Beta"}, "Found: 2"},
    };
    // All cases share one window and their order matters: the expression that fails to parse
    // follows a search with one hit, so its empty list shows that old lines are removed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expression.toStdString());
        Find(main, c.Expression);
        EXPECT_EQ(Shown(main), c.Lines);
        EXPECT_EQ(main.SLabel4->Caption(), c.Label);
        // The controls have to be usable again after every outcome, the parse error included.
        EXPECT_TRUE(main.SButton->isEnabled());
        EXPECT_TRUE(main.SEdit->isEnabled());
        // The box keeps exactly what was typed, for example the leading space of the last case.
        EXPECT_EQ(main.SEdit->text(), c.Expression);
    }
}

TEST(SearchPage, ControlsAreDisabledWhileTheSearchRuns) {
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    // Puts one line in the list, so that the recorded search has something to clear. It runs
    // before the connections are made and is therefore not recorded.
    Find(main, "omega");
    QStringList seen;
    const auto record = [&](const char* what) {
        // The enabled states are read while the signal is being emitted, in the middle of the
        // search, and come out as 1 or 0.
        seen << QString("%1 %2 %3").arg(what).arg(main.SButton->isEnabled()).arg(main.SEdit->isEnabled());
    };
    // Disconnected before `seen` goes: closing the window empties the list too.
    const QObject listening;
    QObject::connect(main.SResults, &QAbstractItemModel::modelReset, &listening, [&] { record("cleared"); });
    QObject::connect(main.SResults, &QAbstractItemModel::rowsInserted, &listening, [&] { record("added"); });
    Find(main, "zed");
    // "zed" finds two tracks, Omega and Café, yet "added" appears once: the lines arrive in a
    // single insertion after a single reset.
    EXPECT_EQ(seen, (QStringList{"cleared 0 0", "added 0 0"}));
}

// Delivers one event synchronously and straight to the widget, whatever has the focus. Press and
// release can thus be tested apart, and a release can be marked as auto-repeat, which a key held
// down produces.
void Key(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
         bool autoRepeat = false) {
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

TEST(SearchPage, EnterSearchesOnItsRelease) {
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.SEdit->setText("solo");

    // Either Enter key searches on release, whatever the modifiers. Auto-repeat releases are left
    // out, so holding the key does not start one search after another.
    const struct {
        const char* What;
        QEvent::Type Type;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        bool AutoRepeat;
        bool Searches;
    } cases[] = {
        {"press", QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false, false},
        {"release", QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, false, true},
        {"keypad release", QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier, false, true},
        {"shift release", QEvent::KeyRelease, Qt::Key_Return, Qt::ShiftModifier, false, true},
        {"ctrl release", QEvent::KeyRelease, Qt::Key_Return, Qt::ControlModifier, false, true},
        {"auto-repeat", QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, true, false},
        {"other key", QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The marker text is needed because every search here gives the same "Found: 1"; a result
        // left from the previous case would look like a new search.
        main.SLabel4->SetCaption("untouched");
        Key(main.SEdit, c.Type, c.Key, c.Modifiers, c.AutoRepeat);
        EXPECT_EQ(main.SLabel4->Caption(), c.Searches ? "Found: 1" : "untouched");
    }

    // A disabled Find button blocks Enter too, with the same event that searched in the "release"
    // case. This is the state the controls have while a search runs.
    main.SButton->setEnabled(false);
    main.SLabel4->SetCaption("untouched");
    Key(main.SEdit, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(main.SLabel4->Caption(), "untouched");
}

TEST(SearchPage, TheEditBoxKeepsTheFocus) {
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    main.PageControl1->setCurrentWidget(main.TabSheet3);
    QApplication::setActiveWindow(&main);
    main.SEdit->setFocus();
    // Without the focus at the start, the last check would say nothing about the search keeping
    // it.
    ASSERT_TRUE(main.SEdit->hasFocus());
    main.SEdit->setText("omega");
    // The search disables the edit box for a while, and Qt takes the focus away from a widget that
    // is disabled, so the focus has to be given back afterwards.
    Key(main.SEdit, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(main.SLabel4->Caption(), "Found: 1");
    EXPECT_TRUE(main.SEdit->hasFocus());
}

TEST(SearchPage, EnterOrSpaceOnTheFocusedFindButtonSearchesOnce) {
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ClickTab(*main.PageControl1, main.TabSheet3);
    main.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below sends events to what it returns.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    int searches = 0;
    // Each search of "omega" lists its one line in one insertion.
    QObject::connect(main.SResults, &QAbstractItemModel::rowsInserted, [&] { ++searches; });
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        main.SEdit->setText("omega");
        main.SLabel4->SetCaption("untouched");
        searches = 0;
        main.SButton->setFocus();
        // Pressed on the button and released where the search left the focus.
        QTest::keyPress(main.SButton, key);
        // An Enter release that reaches the edit box normally starts a search. When the press on
        // the button has already searched and moved the focus there, the release of that same key
        // must not search again, so the count stays at 1.
        QTest::keyRelease(QApplication::focusWidget(), key);
        EXPECT_EQ(main.SLabel4->Caption(), "Found: 1");
        EXPECT_EQ(searches, 1);
        EXPECT_EQ(QApplication::focusWidget(), main.SEdit);
        // The next Enter in the box is a search of its own.
        QTest::keyClick(main.SEdit, Qt::Key_Return);
        // Going from 1 to 2 shows that ignoring a release does not outlast the key press it
        // belongs to, nor swallow the next real Enter.
        EXPECT_EQ(searches, 2);
    }
}

TEST(SearchPage, EveryTrackOfALargeCollection) {
    std::string bytes;
    for (int disc = 0; disc < 2000; ++disc) {
        // 2000 discs of 25 tracks make 50000 lines, spread over the 50 artists A0 to A49 with 40
        // discs each. Only the track names contain an "x".
        bytes += "[" + std::to_string(disc) + "]\r\nartist=A" + std::to_string(disc % 50) +
                 "\r\ntitle=T\r\nnumtracks=25\r\n";
        for (int track = 0; track < 25; ++track)
            bytes += std::to_string(track) + "=x\r\n";
    }
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(bytes);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    QAbstractItemModelTester tester(main.SResults, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Find(main, "x");
    EXPECT_EQ(main.SLabel4->Caption(), "Found: 50000");
    EXPECT_EQ(main.SResults->rowCount(), 50000);
    EXPECT_EQ(main.SResults->index(0, 0).data().toString(), "A0: T: x");
    // The artists are ordered as text and not by number, so A9 comes after A49 and is last.
    EXPECT_EQ(main.SResults->index(49999, 0).data().toString(), "A9: T: x");
    // A lone parenthesis does not parse, which empties the full list while the model tester is
    // still watching.
    Find(main, "(");
    EXPECT_EQ(main.SResults->rowCount(), 0);
}

} // namespace

namespace {

// The results saved through the Report page's dialog: the user's answers
// (file, type by its shown name) one per showing, what was opened.
class TSaving {
  public:
    // Type is compared with the start of each filter's shown name, quotation marks included, as in
    // "\"CSV\"".
    struct TAnswer {
        QString File, Type;
    };
    QList<TAnswer> Answers;
    QStringList Presets; // the name each dialog offered, without its extension
    TRecorder Shell;

    TSaving() {
        // The installed chooser keeps a pointer to this object. That is why the class cannot be
        // copied and why its destructor takes the chooser out again.
        SetSaveDialogChooser([this](QFileDialog& dialog) -> std::optional<QString> {
            // Recorded before the answers are looked at, so a dialog that gets no answer leaves an
            // entry too, and an empty Presets means that no dialog was shown.
            Presets << QFileInfo(dialog.selectedFiles().value(0)).completeBaseName();
            if (Answers.isEmpty()) return std::nullopt;
            const TAnswer answer = Answers.takeFirst();
            for (const QString& filter : dialog.nameFilters())
                if (filter.startsWith(answer.Type)) dialog.selectNameFilter(filter);
            return answer.File;
        });
    }
    ~TSaving() { SetSaveDialogChooser({}); }
    TSaving(const TSaving&) = delete;
    TSaving& operator=(const TSaving&) = delete;
};

// Opened without text translation, so the "\r\n" line ends stay visible to comparisons. A file
// that cannot be opened gives a marker text, which tells it apart from an empty one.
QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(unreadable)");
}

// Right-clicks the list where a person would and picks "Save results…" from the menu that opens.
QStringList SaveFromContextMenu(TFMain& main) {
    QStringList offered;
    // Queued before the click, because the open menu runs its own event loop and the timer has to
    // fire inside it. The list is returned right after the click, with no further events handled.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open the result stays empty, and the caller's comparison fails.
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            offered << action->text() + (action->isEnabled() ? "" : " (disabled)");
        QAction* save = menu->actions().value(0);
        // A disabled action cannot be picked, so the menu is closed instead; left open, it would
        // keep its event loop running.
        if (save != nullptr && save->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
        else
            menu->close();
    });
    // Through the window, as the system delivers a click: the window makes the
    // context-menu event of it.
    QWidget* viewport = main.SListBox->viewport();
    // An empty list has no first row: the index is invalid, its rectangle is null and the centre
    // is (0, 0). The click then goes to (20, 10) inside the viewport.
    const QPoint at = main.SListBox->visualRect(main.SListBox->model()->index(0, 0)).center();
    QTest::mouseClick(main.windowHandle(), Qt::RightButton, {},
                      viewport->mapTo(&main, at.isNull() ? QPoint(20, 10) : at));
    return offered;
}

TEST(SearchPage, SaveResultsFromTheContextMenuOrCtrlS) {
    TSettingsSandbox sandbox;
    QTemporaryDir folder;
    TSaving saving;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();

    // Ctrl+S where the focus is: the window active, as when a person types
    // (the menu takes the activation with it).
    const auto ctrlS = [&main](QWidget* focus) {
        main.activateWindow();
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    };

    // Nothing found: the menu offers the action disabled, and Ctrl+S does nothing.
    Find(main, "nowhere");
    EXPECT_EQ(SaveFromContextMenu(main), QStringList{QString::fromUtf8("Save results\u2026 (disabled)")});
    ctrlS(main.SEdit);
    EXPECT_TRUE(saving.Presets.isEmpty());

    // Every track matches, the unnamed one through its artist "abba", so all six lines are saved.
    Find(main, "a");
    const QString csv = folder.filePath("found.csv"), html = folder.filePath("found.html"),
                  json = folder.filePath("found.json");
    // Used up one per dialog in this order: CSV for the menu, HTML for Ctrl+S in the edit box,
    // JSON for Ctrl+S on the list.
    saving.Answers = {{csv, "\"CSV\""}, {html, "\"HTML\""}, {json, "\"JSON\""}};
    EXPECT_EQ(SaveFromContextMenu(main), QStringList{QString::fromUtf8("Save results\u2026")});
    // In the edit box, where the focus stays after a search, and on the list.
    ctrlS(main.SEdit);
    ctrlS(main.SListBox);
    EXPECT_EQ(saving.Presets, (QStringList{"Search Results", "Search Results", "Search Results"}));
    EXPECT_EQ(saving.Shell.ShellRequests, (QStringList{csv, html, json}));

    // Exactly the listed tracks, in the list's order.
    EXPECT_EQ(Read(csv), "artist,title,disc,single,live,track,name,section,note\r\n"
                         ",Nameless,0,0,0,1,Solo,3,\r\n"
                         "abba,First Disc,0,0,0,1,Alpha Beta,2,\r\n"
                         "abba,First Disc,0,0,0,2,,2,\r\n"
                         "abba,First Disc,0,0,0,3,Gamma: Delta,2,\r\n"
                         "Zed,Last,0,0,0,1,Omega,1,\r\n"
                         "Zed,Last,0,0,0,2,Caf\u00e9,1,\r\n");
    // Saving leaves the listed results in place.
    EXPECT_EQ(Shown(main).size(), 6);
    EXPECT_TRUE(Read(json).startsWith("[\n{\"artist\":\"\",\"title\":\"Nameless\""));
    const QString report = Read(html);
    EXPECT_TRUE(report.contains("<H4><B>Search: a</B></H4>")) << report.toStdString();
    // The HTML report groups the lines by artist and disc, and the unnamed track keeps its number,
    // so the one after it is still 3.
    EXPECT_TRUE(report.contains("<H4><B>abba</B></H4>\r\n<P><B>First Disc</B><BR>\r\n1. Alpha Beta<BR>\r\n"
                                "2. <BR>\r\n3. Gamma: Delta<BR>\r\n<BR>\r\n"))
        << report.toStdString();
}

} // namespace
