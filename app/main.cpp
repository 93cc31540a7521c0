// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/StartUp.h"
#include "app/TFMain.h"
#include "app/controls/TApplication.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    const std::unique_ptr<TViewer> viewer = StartUp();
    if (!viewer) return 0;
    viewer->Main->show();
    application.exec();
    return 0;
}
