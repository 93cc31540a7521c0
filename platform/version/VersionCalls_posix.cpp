// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The version-information calls where the system has none: our readers.
#include "platform/version/VersionInfo.h"

namespace platform {

std::uint32_t GetFileVersionInfoSizeA(const char* fileName, std::uint32_t* handle) {
    if (handle != nullptr) *handle = 0;
    return ReadVersionInfoSize(fileName);
}

bool GetFileVersionInfoA(const char* fileName, std::uint32_t /*handle*/, std::uint32_t size, void* data) {
    return ReadVersionInfo(fileName, size, data);
}

bool VerQueryValueA(const void* block, const char* subBlock, const void** buffer, unsigned* length) {
    return QueryVersionValue(block, subBlock, buffer, length);
}

std::uint32_t VerLanguageNameA(std::uint32_t language, char* name, std::uint32_t size) {
    return LanguageName(language, name, size);
}

} // namespace platform
