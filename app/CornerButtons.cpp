// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The two buttons in the main window's lower right corner: the About box and
// the bug report.
#include "app/AboutSettings.h"
#include "app/TAboutBox.h"
#include "app/TFMain.h"
#include "app/system/Shell.h"
#include "app/widgets/TLabel.h"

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
