// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The program's key of the current user's settings, holding 32-bit integers
// and texts:
// the registry key Software\Quillspar\TUNEFOLIO on Windows, the user's
// configuration file Quillspar/TUNEFOLIO.conf elsewhere.
#include <QSettings>

#include <cstdint>
#include <memory>
#include <stdexcept>

class ERegistryException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TRegistry {
  public:
    TRegistry();
    ~TRegistry();

    // Opens the key, creating it when missing; false when it can be neither.
    bool OpenKey();
    bool ValueExists(const char* name) const;
    // Throws ERegistryException when the value is not a 32-bit integer.
    std::int32_t ReadInteger(const char* name) const;
    void WriteInteger(const char* name, std::int32_t value);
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

  private:
    std::unique_ptr<QSettings> Settings;
};
