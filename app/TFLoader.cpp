// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/TFLoader.h"

#include "app/system/AnsiQString.h"
#include "app/widgets/TFramePacer.h"
#include "app/widgets/TImage.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/WindowFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

TFLoader* FLoader = nullptr;

namespace {

std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

class TFLoader::TProgress final : public TLoadProgress {
  public:
    explicit TProgress(TFLoader& loader)
        : Loader(loader), Pacer(loader.screen() ? loader.screen()->refreshRate() : 0) {}
    void SetMaximum(int maximum) override {
        Loader.ProgressBar->setMaximum(maximum);
        Maximum = maximum;
        Step = std::max(1, maximum / StepsShown);
        Forwarded = false;
    }
    // The load reports every section, a million in a large database, and
    // each of the bar's setValue formats its text and tells accessibility:
    // a thousandth of the way is finer than the bar shows. Its end, and any
    // step back, are passed on at once.
    void SetPosition(int position) override {
        if (Forwarded && position > Last && position - Last < Step && position != Maximum) return;
        Forwarded = true;
        Last = position;
        Loader.ProgressBar->setValue(position);
    }
    void ShowFrame(int frame) override {
        Loader.BusyAnimation->ReplacePicture(Loader.Frames[static_cast<std::size_t>(frame & 3)]);
        // Painted at once, as no message is handled while the catalogue loads,
        // but no more often than the screen refreshes: a large database turns
        // thousands of frames, and each synchronous paint costs a round trip
        // to the display. A frame let pass shows with the next paint.
        if (Pacer.Due(SteadyNanoseconds())) Loader.BusyAnimation->repaint();
    }
    void SetText(std::string_view text) override {
        Loader.Label->SetCaption(ToQString(text));
        // The whole window at once, so the text shows while the step it names
        // runs (the file is read right after "Loading INI file").
        Loader.repaint();
        Pacer.Painted(SteadyNanoseconds());
    }

  private:
    static constexpr int StepsShown = 1000;
    TFLoader& Loader;
    TFramePacer Pacer;
    int Maximum = 100;
    int Step = 1;
    int Last = 0;
    bool Forwarded = false;
};

TFLoader::TFLoader(QWidget* parent)
    : QWidget(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      BusyAnimation(new TImage(this)), ProgressBar(new QProgressBar(this)), Label(new TLabel(this)),
      Adapter(std::make_unique<TProgress>(*this)) {
    setObjectName("FLoader");
    setWindowTitle("Loading TUNEFOLIO");
    setFont(WindowFont());
    setFixedSize(244, 64);

    BusyAnimation->setObjectName("BusyAnimation");
    BusyAnimation->setGeometry(16, 16, 32, 32);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setGeometry(64, 16, 163, 16);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setAccessibleName("Loading");
    Label->setObjectName("Label");
    // As tall as a line of its font and a pixel for a scaled screen's
    // rounding, so the descenders ("g") show whatever font stands in for the
    // designed one; never less than the designed 13 pixels.
    Label->setGeometry(64, 40, 161,
                       std::max(13, static_cast<int>(std::ceil(QFontMetricsF(Label->font()).height())) + 1));

    for (std::size_t i = 0; i < Frames.size(); ++i)
        Frames[i] = TImage::Transparent(QPixmap(QString(":/pictures/CDANI%1.bmp").arg(i)));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(0, 0), size());
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

TFLoader::~TFLoader() = default;

TLoadProgress& TFLoader::Progress() {
    return *Adapter;
}
