// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The viewer tests' entry point: one application for all tests, on the
// offscreen platform, with the user's settings out of reach.
#include "BinaryStandardStreams.h"
#include "app/system/TApplication.h"
#include "app/system/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::UseBinaryStandardStreams();
    // No test may read or write the real configuration; each test also gets
    // a folder of its own (TSettingsSandbox).
#ifdef Q_OS_WIN
    // The platform's arguments are separated by ":", so the screen file below
    // is named without a drive: relative to the current folder, where the
    // folder is made.
    QTemporaryDir config(QDir::current().filePath("app-tests-XXXXXX"));
#else
    QTemporaryDir config;
#endif
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The offscreen screen is a common desktop's, 1280 x 1024, unless a test
    // run asks for another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile screens(config.filePath("screens.json"));
        if (screens.open(QIODevice::WriteOnly))
            screens.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QDir::current().relativeFilePath(screens.fileName()).toLocal8Bit());
    }
    TApplication application(argc, argv);
#ifdef Q_OS_WIN
    // Never the real registry: the settings go to INI files in the folders below.
    TRegistry::SetStoreFormat(QSettings::IniFormat);
#endif
    QSettings::setPath(TRegistry::StoreFormat(), QSettings::UserScope, config.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
