// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The designer's anchors: a control keeps its designed rectangle and its
// distance to each anchored edge of its parent, whatever size the parent
// takes. Distances are measured against the parent's designed client size,
// so a style that makes a page a few pixels larger or smaller moves the
// anchored controls with it.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
inline constexpr unsigned akTopLeft = akLeft | akTop;
inline constexpr unsigned akTopRight = akTop | akRight;
inline constexpr unsigned akAll = akLeft | akTop | akRight | akBottom;

class TAnchors : public QObject {
    Q_OBJECT
  public:
    // `parent` is the widget the controls sit on, `designed` its designed client size.
    TAnchors(QWidget* parent, QSize designed);

    void Place(QWidget* control, QRect designed, unsigned anchors = akTopLeft);
    // For controls that size themselves: only the place follows the anchors.
    void PlaceSized(QWidget* control, QPoint designed, unsigned anchors = akTopLeft);
    // Re-lays every control for the parent's current size.
    void Apply();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TPlacement {
        QWidget* Control;
        QRect Designed;
        unsigned Anchors;
        bool KeepSize;
    };
    QWidget* Parent;
    QSize Designed;
    std::vector<TPlacement> Placements;
};
