// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// What the panel's labels draw: the "&" accelerator convention, except on
// the artist name and the note, which show "&" as it is.
#include "AppTestSupport.h"
#include "Wine.h"

#include "app/TFLoader.h"
#include "app/models/TCatalogueTreeModel.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QImage>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace app_testing;

namespace {

// Whole-pixel glyphs, so that a text split for its underline lines up with the plain one.
void Crisp(TLabel& label) {
    QFont font = label.font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    label.setFont(font);
}

// The label's text as drawn, without its background.
QImage Drawn(TLabel& label) {
    Crisp(label);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// What a label like `like` draws for `caption` with or without the convention.
QImage DrawnAs(const TLabel& like, const QString& caption, bool accel) {
    TLabel label;
    label.setFont(like.font());
    label.resize(like.size());
    label.WordWrap = like.WordWrap;
    label.setAutoFillBackground(like.autoFillBackground());
    label.ShowAccelChar = accel;
    label.SetCaption(caption);
    return Drawn(label);
}

// The rightmost column and the lowest row that the text inks.
QPoint InkEnd(const QImage& image) {
    const QRgb background = image.pixel(image.width() - 1, 0);
    QPoint end(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) end = QPoint(std::max(end.x(), x), std::max(end.y(), y));
    return end;
}

TEST(Labels, TheAccelCharConventionDrawsOneAmpersandAndUnderlines) {
    TLabel like;
    like.resize(161, 13);
    // "&&" shows one "&": the same picture as the plain text.
    EXPECT_EQ(DrawnAs(like, "Rock && Roll", true), DrawnAs(like, "Rock & Roll", false));
    // A single "&" is hidden (the text is as long as without it) and underlines the next letter
    // (ink below the plain text's lowest row).
    const QPoint underlined = InkEnd(DrawnAs(like, "Rock &Roll", true));
    const QPoint plain = InkEnd(DrawnAs(like, "Rock Roll", false));
    EXPECT_NEAR(underlined.x(), plain.x(), 1);
    EXPECT_LT(underlined.x() + 3, InkEnd(DrawnAs(like, "Rock &Roll", false)).x());
    if (testing_support::RunningUnderWine())
        GTEST_SKIP()
            << "Wine's stand-in for the window font puts the underline on the lowest row of the letters";
    EXPECT_GT(underlined.y(), plain.y());
}

TEST(Labels, ArtistNameKeepsItsAmpersandAndDiscTitleFollowsTheConvention) {
    TSettingsSandbox sandbox;
    TRecorder recorder;
    const auto viewer =
        StartOver("[1]\nartist=Simon & Garfunkel\ntitle=Bridge &Over\nnumtracks=1\n0=Cecilia\n");
    ASSERT_TRUE(viewer);
    TFMain& main = *viewer->Main;
    main.show();
    ClickTab(*main.PageControl1, main.TabSheet2);
    ClickRow(*main.ListBox1, 0);
    ClickRow(*main.ListBox2, 0);

    ASSERT_EQ(main.ALabel1->Caption(), "Simon & Garfunkel");
    EXPECT_EQ(Drawn(*main.ALabel1), DrawnAs(*main.ALabel1, "Simon & Garfunkel", false));
    EXPECT_NE(Drawn(*main.ALabel1), DrawnAs(*main.ALabel1, "Simon & Garfunkel", true));

    ASSERT_EQ(main.CLabel2->Caption(), "Bridge &Over");
    EXPECT_EQ(Drawn(*main.CLabel2), DrawnAs(*main.CLabel2, "Bridge &Over", true));
    EXPECT_NE(Drawn(*main.CLabel2), DrawnAs(*main.CLabel2, "Bridge &Over", false));
}

TEST(Labels, GreyedIsTheDisabledLook) {
    TLabel label;
    label.resize(40, 13);
    label.SetCaption("Single");
    const QImage enabled = Drawn(label);
    label.setEnabled(false);
    EXPECT_NE(Drawn(label), enabled);
}

TEST(Labels, AutoSizedLabelsFollowTheirText) {
    TLabel label;
    label.AutoSize = true;
    label.SetCaption("7");
    const int narrow = label.width();
    label.SetCaption("-2147483648");
    EXPECT_GT(label.width(), narrow);
    EXPECT_GE(label.height(), QFontMetrics(label.font()).height());
}

} // namespace

namespace {

// Pixels of ink in what `label` draws at a device pixel ratio, as on a scaled screen.
int InkAt(TLabel& label, qreal ratio) {
    QImage image((QSizeF(label.size()) * ratio).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The background shows in the top right corner, beside the short texts.
    const QRgb background = image.pixel(image.width() - 1, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) ++ink;
    return ink;
}

} // namespace

TEST(Labels, TheLoadingWindowsTextShowsWholeAtEveryScale) {
    TFLoader loader;
    TLabel& label = *loader.findChild<TLabel*>("Label");
    TLabel roomy;
    roomy.setFont(label.font());
    roomy.resize(label.width(), label.height() * 3);
    for (const char* text : {"Loading INI file", "Loading data"}) {
        label.SetCaption(text);
        roomy.SetCaption(text);
        for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
            // The descenders ("g", "y") too: as much ink as with room to spare below.
            EXPECT_EQ(InkAt(label, ratio), InkAt(roomy, ratio)) << text << " at " << ratio;
    }
}
