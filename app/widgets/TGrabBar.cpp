// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TGrabBar.h"
#include "app/widgets/AccessibilityEvents.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Hands the left button's drag to the bar; the splitter's own drag measures
// from the handle's wider grab area and would drift a pixel.
class TGrabBarHandle : public QSplitterHandle {
  public:
    TGrabBarHandle(TGrabBar* bar) : QSplitterHandle(Qt::Horizontal, bar), Bar(bar) {}

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) Dragging = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (Dragging) Bar->DragTo(Pointer(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!Dragging || event->button() != Qt::LeftButton) return;
        Dragging = false;
        Bar->DropAt(Pointer(event));
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->modifiers() & ~Qt::KeypadModifier) return QSplitterHandle::keyPressEvent(event);
        switch (event->key()) {
        case Qt::Key_Left:
            Bar->MoveTo(Bar->Left() - TGrabBar::KeyStep);
            break;
        case Qt::Key_Right:
            Bar->MoveTo(Bar->Left() + TGrabBar::KeyStep);
            break;
        case Qt::Key_Home:
            Bar->MoveTo(0);
            break;
        case Qt::Key_End:
            Bar->MoveTo(Bar->MaximumLeft());
            break;
        default:
            return QSplitterHandle::keyPressEvent(event);
        }
        event->accept();
    }
    void paintEvent(QPaintEvent* event) override {
        // The focused bar shows in the highlight colour, as there is no room for a focus frame.
        if (!hasFocus()) return QSplitterHandle::paintEvent(event);
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Highlight));
    }

  private:
    int Pointer(const QMouseEvent* event) const {
        return Bar->mapFromGlobal(event->globalPosition().toPoint()).x();
    }

    TGrabBar* Bar;
    bool Dragging = false;
};

} // namespace

TGrabBar::TGrabBar(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setOpaqueResize(false);
    setHandleWidth(Thickness);
    setChildrenCollapsible(true);
}

QSplitterHandle* TGrabBar::createHandle() {
    auto* handle = new TGrabBarHandle(this);
    handle->setFocusPolicy(Qt::TabFocus);
    return handle;
}

QSplitterHandle* TGrabBar::Handle() const {
    return handle(1);
}

int TGrabBar::MaximumLeft() const {
    return std::max(width() - Thickness, 0);
}

void TGrabBar::MoveTo(int left) {
    SetLeft(std::clamp(left, 0, MaximumLeft()));
    if (QSplitterHandle* bar = Handle()) {
        QAccessibleValueChangeEvent moved(bar, Position);
        TellAccessibility(moved);
    }
}

int TGrabBar::OutlineLeft(int pointer) const {
    // The pointer stays within the two lists; the outline is centred on it.
    const int confined = std::clamp(pointer, 0, std::max(width() - 1, 0));
    return std::max(confined - Thickness / 2, 0);
}

void TGrabBar::DragTo(int pointer) {
    setRubberBand(OutlineLeft(pointer));
}

void TGrabBar::DropAt(int pointer) {
    setRubberBand(-1);
    SetLeft(OutlineLeft(pointer));
}

void TGrabBar::Join(QWidget* first, QWidget* second) {
    for (QWidget* window : {first, second}) {
        // A splitter keeps a window at least as wide as its minimum size
        // hint (a list view's is about 70 pixels) unless the window ignores its hints.
        QSizePolicy policy = window->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        window->setSizePolicy(policy);
        window->setMinimumWidth(0);
        addWidget(window);
    }
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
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
    // What the first window really got, so the position kept is the one seen.
    Position = sizes().value(0, first);
}
