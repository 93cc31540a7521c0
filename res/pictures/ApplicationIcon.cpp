// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "ApplicationIcon.h"

QIcon ApplicationIcon() {
    QIcon icon;
    for (const char* name : {":/pictures/tunefolio-16.png", ":/pictures/tunefolio-32.png",
                             ":/pictures/tunefolio-48.png", ":/pictures/tunefolio.png"})
        icon.addFile(QString::fromLatin1(name));
    return icon;
}
