// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Windows only: one key of the current user's registry, through the
// system's own calls. Every value's type and size are checked before it is
// used: a value another program or the registry editor wrote (text where a
// number belongs, a number of 2 bytes or of 8) reads as what it is, never as
// the bytes beyond it.
#include <QString>

#include <cstdint>
#include <optional>

struct HKEY__;

class TRegistryKey {
  public:
    // Opens HKEY_CURRENT_USER\path for reading and writing, creating it when missing.
    explicit TRegistryKey(const QString& path);
    ~TRegistryKey();
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;

    bool IsOpen() const { return Handle != nullptr; }
    bool Exists(const char* name) const;
    // A REG_DWORD of 4 bytes, or a REG_QWORD of 8 whose number fits 32 bits;
    // none for any other value.
    std::optional<std::int32_t> Integer(const char* name) const;
    void SetInteger(const char* name, std::int32_t value);
    // A REG_SZ up to its first null; none for any other value.
    std::optional<QString> Text(const char* name) const;
    void SetText(const char* name, const QString& value);
    void Delete(const char* name);
    // As the registry editor names it: HKEY_CURRENT_USER\Software\...
    QString Location() const { return QStringLiteral("HKEY_CURRENT_USER\\") + Path; }

  private:
    HKEY__* Handle = nullptr;
    QString Path;
};
