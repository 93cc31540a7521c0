// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/system/TRegistryKey.h"

#include <windows.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* name) {
    return QString::fromLatin1(name).toStdWString();
}

} // namespace

TRegistryKey::TRegistryKey(const QString& path) : Path(path) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.toStdWString().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS)
        Handle = key;
}

TRegistryKey::~TRegistryKey() {
    if (Handle) ::RegCloseKey(Handle);
}

bool TRegistryKey::Exists(const char* name) const {
    return Handle && ::RegQueryValueExW(Handle, Wide(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
                         ERROR_SUCCESS;
}

std::optional<std::int32_t> TRegistryKey::Integer(const char* name) const {
    if (!Handle) return std::nullopt;
    DWORD type = REG_NONE;
    unsigned char data[8] = {};
    DWORD size = sizeof data;
    // A larger value does not fit (ERROR_MORE_DATA): not a number either.
    if (::RegQueryValueExW(Handle, Wide(name).c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type == REG_DWORD && size == 4) {
        // Written from a signed number: the same 32 bits back.
        std::int32_t number = 0;
        std::memcpy(&number, data, 4);
        return number;
    }
    if (type == REG_QWORD && size == 8) {
        std::int64_t number = 0;
        std::memcpy(&number, data, 8);
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

void TRegistryKey::SetInteger(const char* name, std::int32_t value) {
    if (!Handle) return;
    ::RegSetValueExW(Handle, Wide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                     sizeof value);
}

std::optional<QString> TRegistryKey::Text(const char* name) const {
    if (!Handle) return std::nullopt;
    const std::wstring wide = Wide(name);
    // The size asked first; read again while another program makes it larger.
    for (;;) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (::RegQueryValueExW(Handle, wide.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            type != REG_SZ)
            return std::nullopt;
        std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
        const LONG result = ::RegQueryValueExW(Handle, wide.c_str(), nullptr, &type,
                                               reinterpret_cast<BYTE*>(text.data()), &got);
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
        // Not always ended by a null; an odd last byte is no character.
        const std::size_t units = got / sizeof(wchar_t);
        std::size_t length = 0;
        while (length < units && text[length] != L'\0')
            ++length;
        return QString::fromWCharArray(text.data(), static_cast<qsizetype>(length));
    }
}

void TRegistryKey::SetText(const char* name, const QString& value) {
    if (!Handle) return;
    const std::wstring text = value.toStdWString();
    ::RegSetValueExW(Handle, Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void TRegistryKey::Delete(const char* name) {
    if (Handle) ::RegDeleteValueW(Handle, Wide(name).c_str());
}
