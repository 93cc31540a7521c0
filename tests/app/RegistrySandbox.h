// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Windows only: the viewer's settings in the registry, as the program keeps
// them there, but in a key of the test's own for the life of the object
// (HKEY_CURRENT_USER\Software\TUNEFOLIO-tests-PID\TUNEFOLIO), removed
// afterwards; the user's own key is never touched. Values are written and
// read with the system's calls, as the registry editor or another program
// would.
#include "app/system/TRegistry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>

namespace app_testing {

class TRegistrySandbox {
  public:
    TRegistrySandbox()
        : PreviousFormat(TRegistry::StoreFormat()), PreviousOrganisation(TRegistry::Organisation()),
          Organisation(QString("TUNEFOLIO-tests-%1").arg(QCoreApplication::applicationPid())) {
        Remove();
        TRegistry::SetStoreFormat(QSettings::NativeFormat);
        TRegistry::SetOrganisation(Organisation);
    }
    ~TRegistrySandbox() {
        TRegistry::SetStoreFormat(PreviousFormat);
        TRegistry::SetOrganisation(PreviousOrganisation);
        Remove();
    }
    TRegistrySandbox(const TRegistrySandbox&) = delete;
    TRegistrySandbox& operator=(const TRegistrySandbox&) = delete;

    // As the program names it in its messages.
    QString Location() const { return "HKEY_CURRENT_USER\\" + Path(); }

    struct TValue {
        DWORD Type;
        QByteArray Bytes;
    };
    bool Set(const char* name, DWORD type, const QByteArray& bytes) const {
        return ::RegSetKeyValueW(HKEY_CURRENT_USER, Path().toStdWString().c_str(), Wide(name).c_str(), type,
                                 bytes.constData(), static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
    }
    std::optional<TValue> Get(const char* name) const {
        DWORD type = REG_NONE, size = 0;
        const std::wstring key = Path().toStdWString();
        if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), Wide(name).c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                           &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        QByteArray bytes(static_cast<qsizetype>(size), '\0');
        if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), Wide(name).c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                           &type, bytes.data(), &size) != ERROR_SUCCESS)
            return std::nullopt;
        bytes.truncate(static_cast<qsizetype>(size));
        return TValue{type, bytes};
    }

    static QByteArray Dword(std::uint32_t value) {
        return QByteArray(reinterpret_cast<const char*>(&value), 4);
    }
    static QByteArray Qword(std::uint64_t value) {
        return QByteArray(reinterpret_cast<const char*>(&value), 8);
    }
    // A REG_SZ's bytes: UTF-16 with its ending null.
    static QByteArray Text(const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
    }

  private:
    static std::wstring Wide(const char* name) { return QString::fromLatin1(name).toStdWString(); }
    QString Path() const { return "Software\\" + Organisation + "\\TUNEFOLIO"; }
    void Remove() const {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, ("Software\\" + Organisation).toStdWString().c_str());
    }

    QSettings::Format PreviousFormat;
    QString PreviousOrganisation;
    QString Organisation;
};

} // namespace app_testing
