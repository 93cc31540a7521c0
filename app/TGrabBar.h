#pragma once
// The splitter bar between the two lists of the "Artist - Tracks" page. The
// bar's left position is kept here: set by the program (applied once the page
// is laid out) or by a drag (the outline follows the pointer, the bar moves on
// release), and pulled back when the page becomes narrower than it. The first
// list keeps its width when the page grows; the second takes the rest.
#include <QSplitter>

class TGrabBar : public QSplitter {
    Q_OBJECT
  public:
    static constexpr int Thickness = 2;

    explicit TGrabBar(QWidget* parent = nullptr);

    int Left() const { return Position; }
    void SetLeft(int left);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void LayOut();
    int Position = 0;
};
