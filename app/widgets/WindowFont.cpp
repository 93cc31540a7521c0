// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/WindowFont.h"

#include <QStringList>

QFont WindowFont() {
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Arial", "Liberation Sans",
                                                     "Nimbus Sans", "DejaVu Sans"});
        return true;
    }();
    (void)substituted;
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
