#include "app/TGrabBar.h"

#include <algorithm>

TGrabBar::TGrabBar(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setOpaqueResize(false);
    setHandleWidth(Thickness);
    setChildrenCollapsible(true);
    connect(this, &QSplitter::splitterMoved, this, [this](int pos, int) { Position = pos; });
}

void TGrabBar::SetLeft(int left) {
    Position = std::max(left, 0);
    LayOut();
}

void TGrabBar::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    if (Position > width()) Position = width();
    LayOut();
}

void TGrabBar::LayOut() {
    if (count() < 2 || !testAttribute(Qt::WA_Resized)) return;
    const int first = std::min(Position, width());
    setSizes({first, std::max(width() - first - Thickness, 0)});
}
