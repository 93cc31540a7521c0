// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The loading window: a busy picture, a progress bar and a label, driven by
// the catalogue's construction and the start-up steps. It has no behaviour
// of its own and takes no input.
#include "db/LoadProgress.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

class QProgressBar;
class TImage;
class TLabel;

class TFLoader : public QWidget {
    Q_OBJECT
  public:
    explicit TFLoader(QWidget* parent = nullptr);
    ~TFLoader() override;

    TImage* BusyAnimation;
    QProgressBar* ProgressBar;
    TLabel* Label;

    // The catalogue's view of the three controls.
    TLoadProgress& Progress();

  private:
    class TProgress;
    std::array<QPixmap, 4> Frames;
    std::unique_ptr<TProgress> Adapter;
};

extern TFLoader* FLoader;
