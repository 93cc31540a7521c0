// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The two buttons in the main window's lower right corner: the About box and
// the bug report.
#include "app/AboutSettings.h"
#include "app/TAboutBox.h"
#include "app/TFMain.h"
#include "app/system/Shell.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TLabel.h"

#include <QIcon>
#include <QToolButton>

void TFMain::BuildCornerButtons() {
    const auto corner = [&](const char* name, const char* picture, const QString& text, int left) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        // A picture without a caption: its text for the pointer and the screen reader.
        button->setAccessibleName(text);
        button->setToolTip(text);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(16, 16));
        FormAnchors->Place(button, QRect(left, 360, 23, 22), akRight | akBottom);
        return button;
    };
    SpeedButton1 = corner("SpeedButton1", ":/pictures/about.png", "About", 648);
    SpeedButton2 = corner("SpeedButton2", ":/pictures/bugreport.png", "Report a bug", 624);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

void TFMain::SpeedButton1Click() {
    // Centred over the main window's outer rectangle; the division truncates toward zero.
    const QSize main = OuterSize();
    const QSize about = AboutBox->OuterSize();
    AboutBox->move(x() + (main.width() - about.width()) / 2, y() + (main.height() - about.height()) / 2);
    AboutBox->exec();
}

void TFMain::SpeedButton2Click() {
    // Passed on as it is: blanks and parentheses are not percent-encoded here.
    ShellOpen(QString("mailto:") + BugReportAddress + "?subject=TUNEFOLIO Bug " +
              AboutBox->Version->Caption() + " (" + QString::number(UsageCount) + ")");
}
