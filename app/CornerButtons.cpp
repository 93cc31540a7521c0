// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The three buttons in the main window's lower right corner: the About box,
// the bug report and opening another database.
#include "app/AboutSettings.h"
#include "app/TAboutBox.h"
#include "app/TFMain.h"
#include "app/system/Shell.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TLabel.h"

#include <QIcon>
#include <QKeySequence>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

void TFMain::BuildCornerButtons() {
    const auto corner = [&](const char* name, const char* picture, const QString& text,
                            const QKeySequence& key, int left) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        // A picture without a caption: its text for the pointer and the screen
        // reader, and its key (which the reader says after the name).
        button->setAccessibleName(text);
        const QString keyText = key.toString(QKeySequence::NativeText);
        button->setToolTip(QString("%1 (%2)").arg(text, keyText));
        button->setAccessibleDescription(keyText);
        button->setAutoRaise(true);
        // Reached by Tab and by its key; a click leaves the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->setShortcut(key);
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(16, 16));
        FormAnchors->Place(button, QRect(left, 360, 23, 22), akRight | akBottom);
        return button;
    };
    // F1 for help and about, as the platforms have it; Ctrl+F1 beside it for the bug report.
    SpeedButton1 = corner("SpeedButton1", ":/pictures/about.png", "About", QKeySequence(Qt::Key_F1), 648);
    SpeedButton2 = corner("SpeedButton2", ":/pictures/bugreport.png", "Report a bug",
                          QKeySequence(Qt::CTRL | Qt::Key_F1), 624);
    // Opening another database (app/OpenDatabase.cpp): the system's folder picture.
    SpeedButton3 = corner("SpeedButton3", "", "Open a database", QKeySequence(QKeySequence::Open), 600);
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // After the pages, the corner's buttons from left to right, however many there are.
    QList<QToolButton*> buttons = findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    for (qsizetype i = 1; i < buttons.size(); ++i)
        setTabOrder(buttons[i - 1], buttons[i]);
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
