// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The version-information calls: the system's own on Windows, our readers
// elsewhere.
#include "platform/version/VersionInfo.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

std::uint32_t GetFileVersionInfoSizeA(const char* fileName, std::uint32_t* handle) {
    if (handle != nullptr) *handle = 0;
#ifdef _WIN32
    DWORD system = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(fileName, &system);
    if (handle != nullptr) *handle = system;
    return size;
#else
    return ReadVersionInfoSize(fileName);
#endif
}

bool GetFileVersionInfoA(const char* fileName, std::uint32_t handle, std::uint32_t size, void* data) {
#ifdef _WIN32
    return ::GetFileVersionInfoA(fileName, handle, size, data) != 0;
#else
    (void)handle;
    return ReadVersionInfo(fileName, size, data);
#endif
}

bool VerQueryValueA(const void* block, const char* subBlock, const void** buffer, unsigned* length) {
#ifdef _WIN32
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr) return false;
    void* value = nullptr;
    UINT size = 0;
    if (::VerQueryValueA(block, subBlock, &value, &size) == 0) return false;
    *buffer = value;
    *length = size;
    return true;
#else
    return QueryVersionValue(block, subBlock, buffer, length);
#endif
}

std::uint32_t VerLanguageNameA(std::uint32_t language, char* name, std::uint32_t size) {
#ifdef _WIN32
    return ::VerLanguageNameA(language, name, size);
#else
    return LanguageName(language, name, size);
#endif
}

} // namespace platform
