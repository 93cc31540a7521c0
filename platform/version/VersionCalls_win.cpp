// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The version-information calls: the system's own, the file named in UTF-8
// and asked for in UTF-16.
#include "platform/WidePath.h"
#include "platform/version/VersionInfo.h"

#include <windows.h>

namespace platform {

std::uint32_t GetFileVersionInfoSizeA(const char* fileName, std::uint32_t* handle) {
    if (handle != nullptr) *handle = 0;
    if (fileName == nullptr) return 0;
    DWORD system = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(WidePath(fileName).c_str(), &system);
    if (handle != nullptr) *handle = system;
    return size;
}

bool GetFileVersionInfoA(const char* fileName, std::uint32_t handle, std::uint32_t size, void* data) {
    if (fileName == nullptr) return false;
    return ::GetFileVersionInfoW(WidePath(fileName).c_str(), handle, size, data) != 0;
}

bool VerQueryValueA(const void* block, const char* subBlock, const void** buffer, unsigned* length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr) return false;
    void* value = nullptr;
    UINT size = 0;
    if (::VerQueryValueA(block, subBlock, &value, &size) == 0) return false;
    *buffer = value;
    *length = size;
    return true;
}

std::uint32_t VerLanguageNameA(std::uint32_t language, char* name, std::uint32_t size) {
    return ::VerLanguageNameA(language, name, size);
}

} // namespace platform
