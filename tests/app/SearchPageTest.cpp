// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Search page: Find, the Enter key, the label texts and the result list.
#include "AppTestSupport.h"

#include "app/models/TSearchResultModel.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

// Artists in list order: "" (Nameless), "abba", "Zed".
const char* const Collection = "[1]\r\nartist=Zed\r\ntitle=Last\r\nnumtracks=2\r\n0=Omega\r\n1=Caf\xE9\r\n"
                               "[2]\r\nartist=abba\r\ntitle=First Disc\r\nnumtracks=3\r\n"
                               "0=Alpha Beta\r\n2=Gamma: Delta\r\n"
                               "[3]\r\ntitle=Nameless\r\nnumtracks=1\r\n0=Solo\r\n"
                               "[4]\r\nartist=Zed\r\ntitle=Empty Tracks\r\n";

QStringList Shown(const TFMain& main) {
    const QAbstractItemModel* model = main.SListBox->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// Types the expression into the edit box and clicks Find.
void Find(TFMain& main, const QString& expression) {
    main.show();
    ClickTab(*main.PageControl1, main.TabSheet3);
    main.SEdit->clear();
    QTest::keyClicks(main.SEdit, expression);
    ClickButton(*main.SButton);
}

TEST(SearchPage, FindListsTheLinesAndTheirCount) {
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    EXPECT_EQ(main.SLabel4->Caption(), "Found: 0");
    QAbstractItemModelTester tester(main.SListBox->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expression.toStdString());
        Find(main, c.Expression);
        EXPECT_EQ(Shown(main), c.Lines);
        EXPECT_EQ(main.SLabel4->Caption(), c.Label);
        EXPECT_TRUE(main.SButton->isEnabled());
        EXPECT_TRUE(main.SEdit->isEnabled());
        EXPECT_EQ(main.SEdit->text(), c.Expression);
    }
}

TEST(SearchPage, ControlsAreDisabledWhileTheSearchRuns) {
    TSettingsSandbox sandbox;
    const auto viewer = StartOver(Collection);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    Find(main, "omega");
    QStringList seen;
    const auto record = [&](const char* what) {
        seen << QString("%1 %2 %3").arg(what).arg(main.SButton->isEnabled()).arg(main.SEdit->isEnabled());
    };
    QObject::connect(main.SResults, &QAbstractItemModel::modelReset, [&] { record("cleared"); });
    QObject::connect(main.SResults, &QAbstractItemModel::rowsInserted, [&] { record("added"); });
    Find(main, "zed");
    EXPECT_EQ(seen, (QStringList{"cleared 0 0", "added 0 0"}));
}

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
        main.SLabel4->SetCaption("untouched");
        Key(main.SEdit, c.Type, c.Key, c.Modifiers, c.AutoRepeat);
        EXPECT_EQ(main.SLabel4->Caption(), c.Searches ? "Found: 1" : "untouched");
    }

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
    ASSERT_TRUE(main.SEdit->hasFocus());
    main.SEdit->setText("omega");
    Key(main.SEdit, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(main.SLabel4->Caption(), "Found: 1");
    EXPECT_TRUE(main.SEdit->hasFocus());
}

TEST(SearchPage, EveryTrackOfALargeCollection) {
    std::string bytes;
    for (int disc = 0; disc < 2000; ++disc) {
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
    EXPECT_EQ(main.SResults->index(49999, 0).data().toString(), "A9: T: x");
    Find(main, "(");
    EXPECT_EQ(main.SResults->rowCount(), 0);
}

} // namespace
