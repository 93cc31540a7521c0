// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TImage.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

QPixmap TImage::Transparent(const QPixmap& picture) {
    if (picture.isNull()) return picture;
    const QImage image = picture.toImage();
    const QRgb key = image.pixel(0, image.height() - 1);
    QPixmap result = picture;
    result.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    return result;
}

void TImage::SetPicture(const QPixmap& picture) {
    Shown = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (Shown.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, Shown);
}
