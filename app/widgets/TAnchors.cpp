// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TAnchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

TAnchors::TAnchors(QWidget* parent, QSize designed) : QObject(parent), Parent(parent), Designed(designed) {
    parent->installEventFilter(this);
}

void TAnchors::Place(QWidget* control, QRect designed, unsigned anchors) {
    Placements.push_back({control, designed, anchors, false});
    control->setGeometry(designed);
}

void TAnchors::PlaceSized(QWidget* control, QPoint designed, unsigned anchors) {
    Placements.push_back({control, QRect(designed, QSize(0, 0)), anchors, true});
    control->move(designed);
}

namespace {

// One axis: a control anchored to both edges stretches; to the far edge only, moves.
void Stretch(int& start, int& length, int grow, bool nearEdge, bool farEdge) {
    if (nearEdge && farEdge)
        length += grow;
    else if (farEdge)
        start += grow;
    else if (!nearEdge)
        start += grow / 2;
}

} // namespace

void TAnchors::Apply() {
    const int growX = Parent->width() - Designed.width();
    const int growY = Parent->height() - Designed.height();
    for (const TPlacement& p : Placements) {
        int x = p.Designed.x(), y = p.Designed.y(), w = p.Designed.width(), h = p.Designed.height();
        Stretch(x, w, growX, p.Anchors & akLeft, p.Anchors & akRight);
        Stretch(y, h, growY, p.Anchors & akTop, p.Anchors & akBottom);
        if (p.KeepSize)
            p.Control->move(x, y);
        else
            p.Control->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    }
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Parent && event->type() == QEvent::Resize) Apply();
    return QObject::eventFilter(watched, event);
}
