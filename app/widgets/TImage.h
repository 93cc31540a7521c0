// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// An image control that draws its picture transparently: the colour of the
// picture's bottom-left pixel does not paint. No picture, nothing drawn.
#include <QPixmap>
#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    // The same without asking for a repaint: for a caller that paints when
    // it is due. Any paint meanwhile draws the new picture.
    void ReplacePicture(const QPixmap& picture) { Shown = picture; }
    const QPixmap& Picture() const { return Shown; }

    // A picture with its bottom-left colour made transparent.
    static QPixmap Transparent(const QPixmap& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap Shown;
};
