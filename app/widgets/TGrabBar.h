// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The splitter bar between the two lists of the "Artist - Tracks" page. The
// bar's left position is kept here: set by the program (applied once the page
// is laid out) or by a drag, and pulled back when the page becomes narrower
// than it. While the left button drags the bar an outline centred on the
// pointer follows it; the bar itself moves only on release. The first list
// keeps its width when the page grows; the second takes the rest. Both
// lists may shrink to nothing: their own size hints do not hold the bar.
// The bar takes the keyboard focus too: Left and Right move it a step,
// Home and End to the page's edges.
#include <QSplitter>

class TGrabBar : public QSplitter {
    Q_OBJECT
  public:
    static constexpr int Thickness = 2;
    static constexpr int KeyStep = 8;

    explicit TGrabBar(QWidget* parent = nullptr);

    // The first window on the left, the second on the right of the bar.
    void Join(QWidget* first, QWidget* second);

    // Once the page is laid out, also the width the first window has.
    int Left() const { return Position; }
    void SetLeft(int left);
    // As by the user's keys: set, and told to the accessibility bus.
    void MoveTo(int left);

    // The bar itself, between the two windows: what takes the focus.
    QSplitterHandle* Handle() const;
    // Where the bar may go: from 0 to this.
    int MaximumLeft() const;

    // The drag, in the bar's own coordinates of the pointer.
    void DragTo(int pointer);
    void DropAt(int pointer);

  protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int OutlineLeft(int pointer) const;
    void LayOut();
    int Position = 0;
};
