// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "ApplicationIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

QString FramePath(int number) {
    return QStringLiteral(":/pictures/CDANI%1.bmp").arg(number);
}

// Which pixels the disc covers: those not of the background colour.
std::array<bool, 32 * 32> DiscShape(const QImage& frame) {
    std::array<bool, 32 * 32> shape{};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            shape[static_cast<std::size_t>(y * 32 + x)] = frame.pixel(x, y) != qRgb(192, 192, 192);
    return shape;
}

TEST(PicturesTest, BusyFramesAre16Colour32x32OnSilverGrey) {
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        QFile file(FramePath(n));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GT(bytes.size(), 30);
        EXPECT_EQ(bytes.left(2), "BM");
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[28]), 4) << "bits per pixel";

        const QPixmap pixmap(FramePath(n));
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(32, 32));
        // Drawn transparently by this pixel's colour.
        EXPECT_EQ(pixmap.toImage().pixel(0, 31), qRgb(192, 192, 192));
    }
}

TEST(PicturesTest, BusyFramesTurnTheReflectionNotTheDisc) {
    std::array<QImage, 4> frames;
    for (int n = 0; n < 4; ++n)
        frames[static_cast<std::size_t>(n)] = QImage(FramePath(n)).convertToFormat(QImage::Format_RGB32);
    for (std::size_t a = 0; a < 4; ++a) {
        EXPECT_EQ(DiscShape(frames[a]), DiscShape(frames[0])) << "frame " << a;
        for (std::size_t b = a + 1; b < 4; ++b)
            EXPECT_NE(frames[a], frames[b]) << "frames " << a << " and " << b;
    }
}

TEST(PicturesTest, GlyphsAre16x16WithTransparentCorners) {
    for (const char* name : {":/pictures/about.png", ":/pictures/bugreport.png", ":/pictures/find.png"}) {
        SCOPED_TRACE(name);
        const QImage glyph(QString::fromLatin1(name));
        ASSERT_FALSE(glyph.isNull());
        EXPECT_EQ(glyph.size(), QSize(16, 16));
        ASSERT_TRUE(glyph.hasAlphaChannel());
        for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
            EXPECT_EQ(qAlpha(glyph.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
}

TEST(PicturesTest, ApplicationIconHasEveryCompiledInSize) {
    EXPECT_EQ(QPixmap(QStringLiteral(":/pictures/tunefolio.png")).size(), QSize(256, 256));
    const QList<QSize> sizes = ApplicationIcon().availableSizes();
    for (const int size : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

} // namespace

int main(int argc, char** argv) {
    // Headless also when ctest lists the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
