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
#include <QSplitter>

class TGrabBar : public QSplitter {
    Q_OBJECT
  public:
    static constexpr int Thickness = 2;

    explicit TGrabBar(QWidget* parent = nullptr);

    // The first window on the left, the second on the right of the bar.
    void Join(QWidget* first, QWidget* second);

    // Once the page is laid out, also the width the first window has.
    int Left() const { return Position; }
    void SetLeft(int left);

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
