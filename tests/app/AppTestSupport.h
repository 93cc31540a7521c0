// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Helpers of the viewer tests: settings of one's own, recorded message
// boxes and shell requests, and a viewer started over a catalogue of bytes.
#include "app/StartUp.h"
#include "app/TFMain.h"
#include "app/system/Shell.h"
#include "app/system/TApplication.h"
#include "app/system/TRegistry.h"
#include "db/TIni.h"
#include "tools/RealInput.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>

namespace app_testing {

// A fresh folder for the user's settings for the life of the object.
class TSettingsSandbox {
  public:
    TSettingsSandbox() { QSettings::setPath(TRegistry::StoreFormat(), QSettings::UserScope, Folder.path()); }
    QString Path() const { return Folder.path(); }
    // The program's own settings, as another program would see them.
    std::unique_ptr<QSettings> Settings() const {
        return std::make_unique<QSettings>(TRegistry::StoreFormat(), QSettings::UserScope, "Quillspar",
                                           "TUNEFOLIO");
    }

    // Points the settings below a plain file, so the key can never be opened or made.
    void MakeUnopenable() const {
        QFile blocker(QDir(Folder.path()).filePath("file"));
        blocker.open(QIODevice::WriteOnly);
        blocker.close();
        QSettings::setPath(TRegistry::StoreFormat(), QSettings::UserScope, blocker.fileName() + "/config");
    }

  private:
    QTemporaryDir Folder;
};

// Exception boxes and shell requests are recorded, not shown, for the life of the object.
class TRecorder {
  public:
    TRecorder() {
        SetExceptionBoxHook(
            [this](const QString& caption, const QString& message) { Boxes << caption + ": " + message; });
        SetShellRecorder([this](const QString& target) { ShellRequests << target; });
    }
    ~TRecorder() {
        SetExceptionBoxHook({});
        SetShellRecorder({});
    }
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

    QStringList Boxes;         // "caption: message"
    QStringList ShellRequests; // what ShellOpen was given
};

// Sets an environment variable for the life of the object.
class TSetEnvironment {
  public:
    TSetEnvironment(const char* name, const char* value)
        : Name(name), Had(qEnvironmentVariableIsSet(name)), Old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~TSetEnvironment() {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }
    TSetEnvironment(const TSetEnvironment&) = delete;
    TSetEnvironment& operator=(const TSetEnvironment&) = delete;

  private:
    const char* Name;
    bool Had;
    QByteArray Old;
};

// Runs the whole start-up over a catalogue of the given file bytes.
inline std::unique_ptr<TViewer> StartOver(std::string bytes) {
    return StartUp([bytes = std::move(bytes)] { return TIni::FromBytes(bytes); });
}

// A control of the window by its objectName.
template <class T> T* Control(const QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

} // namespace app_testing
