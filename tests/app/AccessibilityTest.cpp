// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// What a screen reader reads: every control with its role and its text, the
// labels' texts as shown and kept current.
#include "AppTestSupport.h"

#include "app/TAboutBox.h"
#include "app/TFLoader.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TLinkLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QAccessible>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

const char* const Catalogue = "[a]\nartist=Salt & Pepper\ntitle=Rock &Roll\nnote=A && B\nnumtracks=1\n0=x\n";

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What a screen reader walks: the accessible tree below `node`, each leaf
// that is not invisible as "objectName role name".
void CollectLeaves(QAccessibleInterface* node, QStringList& leaves) {
    if (!node || node->state().invisible) return;
    if (node->childCount() == 0) {
        leaves << (node->object() ? node->object()->objectName() : QString()) + " " +
                      QString::number(node->role()) + " " + node->text(QAccessible::Name);
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        CollectLeaves(node->child(i), leaves);
}
QStringList Leaves(QWidget& window) {
    QStringList leaves;
    CollectLeaves(Accessible(&window), leaves);
    return leaves;
}

TEST(Accessibility, NoControlIsASilentFiller) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    QStringList loader;
    QAccessible::Role loaderRole = QAccessible::NoRole;
    const auto viewer = StartUp([&] {
        loader = Leaves(*FLoader);
        loaderRole = Accessible(FLoader)->role();
        return TIni::FromBytes(Catalogue);
    });
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(loader.contains(QString("Label %1 Loading INI file").arg(QAccessible::StaticText)))
        << loader.join("\n").toStdString();
    EXPECT_EQ(loaderRole, QAccessible::Window);
    EXPECT_TRUE(loader.contains(QString("BusyAnimation %1 ").arg(QAccessible::Graphic)))
        << loader.join("\n").toStdString();
    // The bar is named by what it measures: "Loading progress bar, 40 percent".
    EXPECT_TRUE(loader.contains(QString("ProgressBar %1 Loading").arg(QAccessible::ProgressBar)))
        << loader.join("\n").toStdString();
    TFMain& main = *viewer->Main;
    main.show();
    QStringList leaves;
    for (QWidget* page : {main.TabSheet1, main.TabSheet2, main.TabSheet3, main.TabSheet4}) {
        ClickTab(*main.PageControl1, page);
        leaves << Leaves(main);
    }
    viewer->About->show();
    leaves << Leaves(*viewer->About);
    viewer->About->hide();
    for (const QString& leaf : leaves) {
        const int role = leaf.section(' ', 1, 1).toInt();
        EXPECT_NE(role, QAccessible::Client) << leaf.toStdString();
        EXPECT_NE(role, QAccessible::NoRole) << leaf.toStdString();
    }
    for (const char* expected :
         {"GLabel1 %1 General", "GLabel2 %1 CDs: 1", "SLabel1 %1 Search Line", "SLabel4 %1 Found: 0",
          "RLabel1 %1 Option", "url1 %1 URL", "email1 %1 E-mail"})
        EXPECT_TRUE(leaves.contains(QString(expected).arg(QAccessible::StaticText)))
            << expected << " in\n"
            << leaves.join("\n").toStdString();
    EXPECT_EQ(Accessible(&main)->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(&main)->text(QAccessible::Name), "TUNEFOLIO");
    EXPECT_EQ(Accessible(viewer->About.get())->role(), QAccessible::Dialog);
    EXPECT_EQ(Accessible(main.SpeedButton1)->text(QAccessible::Name), "About");
    EXPECT_EQ(Accessible(main.SpeedButton2)->text(QAccessible::Name), "Report a bug");
    EXPECT_EQ(Accessible(main.SEdit)->text(QAccessible::Name), "Search Line");
    EXPECT_EQ(Accessible(viewer->About->email2)->role(), QAccessible::Link);
    EXPECT_EQ(Accessible(viewer->About->Version)->text(QAccessible::Name), viewer->About->Version->Caption());
}

TEST(Accessibility, LabelsReadAsShownWithoutTheAccelerator) {
    const struct {
        bool Accel;
        const char *Caption, *Read;
    } cases[] = {
        {true, "Rock &Roll", "Rock Roll"},
        {true, "Rock && Roll", "Rock & Roll"},
        {true, "&&&a&", "&a"},
        {true, "&Find", "Find"},
        {false, "Salt & Pepper", "Salt & Pepper"},
        {false, "A && B", "A && B"},
    };
    for (const auto& c : cases) {
        TLabel label;
        label.ShowAccelChar = c.Accel;
        label.SetCaption(c.Caption);
        EXPECT_EQ(Accessible(&label)->text(QAccessible::Name), c.Read) << c.Caption;
        EXPECT_EQ(Accessible(&label)->role(), QAccessible::StaticText);
    }
}

TEST(Accessibility, ThePanelReadsWhatItShowsAfterEachClick) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer = StartOver(Catalogue);
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    const auto read = [&](const TLabel* label) {
        return Accessible(const_cast<TLabel*>(label))->text(QAccessible::Name);
    };
    const QModelIndex artist = main.TreeView1->Items().index(0, 0);
    ClickExpander(*main.TreeView1, artist);
    ClickItem(*main.TreeView1, main.TreeView1->Items().index(0, 0, artist));
    EXPECT_EQ(read(main.ALabel1), "Salt & Pepper");
    EXPECT_EQ(read(main.ALabel2), "CDs: 1");
    EXPECT_EQ(read(main.NLabel2), "A && B");
    ClickTab(*main.PageControl1, main.TabSheet2);
    EXPECT_EQ(read(main.NLabel2), "");
    ClickRow(*main.ListBox1, 0);
    ClickRow(*main.ListBox2, 0);
    EXPECT_EQ(read(main.CLabel1), "CD");
    EXPECT_EQ(read(main.CLabel2), "Rock Roll");
}

} // namespace
