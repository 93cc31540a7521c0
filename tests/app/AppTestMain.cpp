// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The viewer tests' entry point: one application for all tests, on the
// offscreen platform, with the user's settings out of reach.
#include "BinaryStandardStreams.h"
#include "app/controls/TApplication.h"
#include "app/controls/TRegistry.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::UseBinaryStandardStreams();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test may read or write the real configuration; each test also gets
    // a folder of its own (TSettingsSandbox).
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TApplication application(argc, argv);
#ifdef Q_OS_WIN
    // Never the real registry: the settings go to INI files in the folders below.
    TRegistry::SetStoreFormat(QSettings::IniFormat);
#endif
    QSettings::setPath(TRegistry::StoreFormat(), QSettings::UserScope, config.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
