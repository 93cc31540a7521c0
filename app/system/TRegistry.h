// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The program's key of the current user's settings, holding 32-bit integers
// and texts:
// the registry key Software\Quillspar\TUNEFOLIO on Windows (TRegistryKey),
// the user's configuration file Quillspar/TUNEFOLIO.conf elsewhere. A settings file
// larger than MaxSettingsFileBytes (the program writes a few kilobytes at
// most: the sizes, the count, the files opened last) is
// damaged: it is a key that cannot be opened, and is never read.
#include <QSettings>

#include <QString>

#ifdef Q_OS_WIN
#include "app/system/TRegistryKey.h"
#endif

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

class ERegistryException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr qint64 MaxSettingsFileBytes = 64 * 1024;

class TRegistry {
  public:
    TRegistry();
    ~TRegistry();

    // Opens the key, creating it when missing; false when it can be neither.
    bool OpenKey();
    bool ValueExists(const char* name) const;
    // None when the value is not a 32-bit integer.
    std::optional<std::int32_t> ReadInteger(const char* name) const;
    void WriteInteger(const char* name, std::int32_t value);
    // Where the open key is kept, as the user would look for it: the
    // settings file's path, or the registry key's.
    QString Location() const;
    // Text values (the files opened last); empty for a missing or other value.
    QString ReadString(const char* name) const;
    void WriteString(const char* name, const QString& value);
    void DeleteValue(const char* name);

    // Where the key is kept: the system's own store (NativeFormat, the
    // registry on Windows), or INI files under the folder that
    // QSettings::setPath gives IniFormat, which the tests use so that they
    // never touch the real registry.
    static void SetStoreFormat(QSettings::Format format);
    static QSettings::Format StoreFormat();
    // The name above the program's in the key's path, "Quillspar"; the
    // tests give a key of their own in the registry another.
    static void SetOrganisation(const QString& name);
    static QString Organisation();

  private:
    // The key in a file; on Windows in the registry instead.
    std::unique_ptr<QSettings> Settings;
#ifdef Q_OS_WIN
    std::unique_ptr<TRegistryKey> Key;
#endif
};
