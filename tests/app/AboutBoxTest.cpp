// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The About box and the two corner buttons: the labels from the running
// executable's version block, the links handed to the shell, the bug report
// and the centring over the main window.
#include "AppTestSupport.h"
#include "Wine.h"

#include "ProjectVersion.h"
#include "app/TAboutBox.h"
#include "app/widgets/TImage.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TLinkLabel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

const char* const OneDisc = "[a]\nartist=Abba\ntitle=Arrival\nnumtracks=1\n0=Intro\n";

// The version line of this build, from the project's own numbers.
QString ProjectVersionText() {
    return QString("Version %1.%2 (Build %3.%4)")
        .arg(TUNEFOLIO_VERSION_MAJOR)
        .arg(TUNEFOLIO_VERSION_MINOR)
        .arg(TUNEFOLIO_VERSION_PATCH)
        .arg(TUNEFOLIO_VERSION_TWEAK);
}

class AboutBoxTest : public testing::Test {
  protected:
    std::unique_ptr<TViewer> Start() {
        auto viewer = StartOver(OneDisc);
        EXPECT_TRUE(viewer);
        if (viewer) viewer->Main->show();
        return viewer;
    }

    TSettingsSandbox Sandbox;
    TRecorder Recorder;
};

TEST_F(AboutBoxTest, ShowsTheTitleAndTheExecutablesVersionBlock) {
    const auto viewer = Start();
    const TAboutBox& about = *viewer->About;
    EXPECT_EQ(about.ProductName->Caption(), "TUNEFOLIO");
    EXPECT_EQ(about.Version->Caption(), ProjectVersionText());
    EXPECT_EQ(about.Copyright->Caption(), "Copyright (C) 2026 Quillspar, GPL-3.0-or-later");
    EXPECT_EQ(about.email2->Caption(), "tunefolio@example.com");
    EXPECT_EQ(about.url2->Caption(), "www.example.com/tunefolio");
    EXPECT_FALSE(about.ProgramIcon->Picture().isNull());
    EXPECT_EQ(about.ProgramIcon->size(), QSize(32, 32));
    EXPECT_TRUE(Recorder.Boxes.isEmpty());

    // The name is the application's title, whatever the block's ProductName says.
    SetApplicationTitle("Some Other Title");
    const TAboutBox renamed;
    EXPECT_EQ(renamed.ProductName->Caption(), "Some Other Title");
    EXPECT_EQ(renamed.Version->Caption(), ProjectVersionText());
}

TEST_F(AboutBoxTest, HasItsDesignedLayout) {
    const auto viewer = Start();
    const TAboutBox& about = *viewer->About;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(298, 213));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about.Panel1->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(about.OKButton->isDefault());
    EXPECT_EQ(about.OKButton->text(), "OK");
    EXPECT_EQ(about.email1->Caption(), "E-mail");
    EXPECT_EQ(about.url1->Caption(), "URL");
    EXPECT_TRUE(about.email2->WordWrap);
    EXPECT_EQ(about.url2->cursor().shape(), Qt::PointingHandCursor);

    const struct {
        const char* Name;
        QRect Place; // an empty size: the control sizes itself
    } controls[] = {
        {"Panel1", {8, 8, 281, 161}},     {"ProgramIcon", {32, 16, 32, 32}}, {"ProductName", {88, 16, 0, 0}},
        {"Version", {88, 40, 0, 0}},      {"Copyright", {8, 80, 0, 0}},      {"email2", {56, 104, 133, 13}},
        {"OKButton", {111, 180, 75, 25}}, {"email1", {8, 104, 0, 0}},        {"url1", {8, 128, 0, 0}},
        {"url2", {56, 128, 146, 13}},
    };
    for (const auto& c : controls) {
        const QWidget* control = Control<QWidget>(about, c.Name);
        ASSERT_NE(control, nullptr) << c.Name;
        EXPECT_EQ(control->pos(), c.Place.topLeft()) << c.Name;
        if (qobject_cast<const TLinkLabel*>(control)) {
            // Wider only where the font standing in for the designed one needs it (below).
            EXPECT_GE(control->width(), c.Place.width()) << c.Name;
            EXPECT_EQ(control->height(), c.Place.height()) << c.Name;
        } else if (!c.Place.size().isEmpty()) {
            EXPECT_EQ(control->size(), c.Place.size()) << c.Name;
        }
        const bool onPanel = std::string_view(c.Name) != "OKButton" && std::string_view(c.Name) != "Panel1";
        EXPECT_EQ(control->parentWidget(), onPanel ? about.Panel1 : static_cast<const QWidget*>(&about))
            << c.Name;
    }
    const auto* version = Control<TLabel>(about, "Version");
    EXPECT_EQ(version->size(), version->sizeHint());
    // The copyright line carries the licence too: on one line, inside the
    // panel's bevel and clear of the E-mail line below it.
    const auto* copyright = Control<TLabel>(about, "Copyright");
    EXPECT_EQ(copyright->size(), copyright->sizeHint());
    if (testing_support::RunningUnderWine())
        GTEST_SKIP()
            << "Wine's stand-in for MS Sans Serif is about twice as wide: the line runs past the panel";
    EXPECT_LE(copyright->geometry().right(), about.Panel1->contentsRect().right())
        << copyright->width() << " pixels wide in " << copyright->font().family().toStdString();
    EXPECT_LE(copyright->geometry().bottom(), about.email1->geometry().top());
    // Every line shows whole, the addresses too, inside the bevel.
    for (const TLabel* label : about.Panel1->findChildren<TLabel*>()) {
        EXPECT_GE(label->width(), label->sizeHint().width())
            << label->objectName().toStdString() << " in " << label->font().family().toStdString();
        EXPECT_LE(label->geometry().right(), about.Panel1->contentsRect().right())
            << label->objectName().toStdString();
    }
}

TEST_F(AboutBoxTest, LinksGoToTheShell) {
    const auto viewer = Start();
    QTest::mouseClick(viewer->About->email2, Qt::LeftButton);
    QTest::mouseClick(viewer->About->url2, Qt::LeftButton);
    QTest::mouseClick(viewer->About->url2, Qt::RightButton);
    EXPECT_EQ(Recorder.ShellRequests, (QStringList{"mailto:tunefolio@example.com?subject=Burned",
                                                   "https://www.example.com/tunefolio"}));
}

TEST_F(AboutBoxTest, BugReportCarriesTheVersionLabelAndTheStartCount) {
    Sandbox.Settings()->setValue("usage", 6);
    const auto viewer = Start();
    ClickButton(*viewer->Main->SpeedButton2);
    EXPECT_EQ(Recorder.ShellRequests,
              QStringList{"mailto:bugs@example.com?subject=TUNEFOLIO Bug " + ProjectVersionText() + " (7)"});

    // The label's current text goes in, whatever it says.
    viewer->About->Version->SetCaption("Version 9.9 (Build 9.9)");
    ClickButton(*viewer->Main->SpeedButton2);
    EXPECT_EQ(Recorder.ShellRequests.last(),
              "mailto:bugs@example.com?subject=TUNEFOLIO Bug Version 9.9 (Build 9.9) (7)");
}

#ifndef _WIN32
// What reaches the system's opener, which here is an xdg-open of the test's
// own that writes down its arguments.
TEST_F(AboutBoxTest, TheShellGetsTheLinksAsTheyAreBuilt) {
    QTemporaryDir bin;
    const QString requests = QDir(bin.path()).filePath("requests");
    QFile opener(QDir(bin.path()).filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // One line per argument, so that a request of two arguments shows as two.
    opener.write(("#!/bin/sh\nprintf '%s|\\n' \"$@\" >> '" + requests + "'\n").toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
    SetShellRecorder({});

    const auto viewer = Start();
    viewer->Main->show();
    ClickButton(*viewer->Main->SpeedButton2);
    QTest::mouseClick(viewer->About->email2, Qt::LeftButton);
    QTest::mouseClick(viewer->About->url2, Qt::LeftButton);
    QStringList lines;
    for (QDeadlineTimer deadline(10000); lines.size() < 3 && !deadline.hasExpired(); QThread::msleep(20)) {
        QFile written(requests);
        if (written.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    qputenv("PATH", path);
    lines.sort();
    const QStringList expected{"https://www.example.com/tunefolio|",
                               "mailto:bugs@example.com?subject=TUNEFOLIO Bug " + ProjectVersionText() +
                                   " (1)|",
                               "mailto:tunefolio@example.com?subject=Burned|"};
    EXPECT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString());
}
#endif

TEST_F(AboutBoxTest, BugReportCountsZeroWhenTheSettingsCannotBeOpened) {
    Sandbox.MakeUnopenable();
    const auto viewer = Start();
    ClickButton(*viewer->Main->SpeedButton2);
    ASSERT_EQ(Recorder.ShellRequests.size(), 1);
    EXPECT_TRUE(Recorder.ShellRequests[0].endsWith(ProjectVersionText() + " (0)"))
        << Recorder.ShellRequests[0].toStdString();
}

// The box's outer rectangle (298 x 213 and its 6 x 25 frame) centred over
// the main window's, halves rounded toward zero; shown modally, kept open by
// Escape and closed with Enter.
TEST_F(AboutBoxTest, AboutButtonCentresTheBoxOverTheMainWindowModally) {
    const auto viewer = Start();
    TFMain& main = *viewer->Main;
    const struct {
        QPoint MainAt;
        QSize MainOuter;
        QPoint Expected;
    } cases[] = {
        {{100, 50}, {690, 418}, {293, 140}},
        {{0, 0}, {691, 419}, {193, 90}},
        {{-500, -300}, {1001, 701}, {-152, -69}},
    };
    for (const auto& c : cases) {
        main.move(c.MainAt);
        main.SetOuterSize(c.MainOuter.width(), c.MainOuter.height());
        ASSERT_EQ(main.OuterSize(), c.MainOuter);
        QPoint shownAt;
        bool modal = false;
        bool stayedOnEscape = false;
        QTimer::singleShot(0, [&] {
            shownAt = AboutBox->pos();
            modal = QApplication::activeModalWidget() == AboutBox;
            QTest::keyClick(AboutBox, Qt::Key_Escape); // no cancel button: nothing happens
            stayedOnEscape = AboutBox->isVisible();
            QTest::keyClick(AboutBox, Qt::Key_Return);
        });
        ClickButton(*main.SpeedButton1);
        EXPECT_EQ(shownAt, c.Expected) << c.MainAt.x() << "," << c.MainAt.y();
        EXPECT_TRUE(modal);
        EXPECT_TRUE(stayedOnEscape);
        EXPECT_EQ(AboutBox->result(), QDialog::Accepted);
        EXPECT_FALSE(AboutBox->isVisible());
    }
}

} // namespace
