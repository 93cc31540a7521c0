// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/version/TVersion.h"

#include "platform/version/VersionInfo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

namespace {

// Offsets in the fixed file information (VS_FIXEDFILEINFO, 13 double words).
constexpr unsigned FixedInfoSize = 52;
constexpr std::size_t FileVersionMostAt = 8;
constexpr std::size_t FileVersionLeastAt = 12;

// A little-endian word of the block, whatever the host's order.
template <typename T> T ValueAt(const void* buffer, std::size_t offset) {
    const auto* bytes = static_cast<const unsigned char*>(buffer) + offset;
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

} // namespace

TVersion::TVersion(const std::string& fileName) {
    std::uint32_t handle = 0;
    const std::uint32_t size = platform::GetFileVersionInfoSizeA(fileName.c_str(), &handle);
    if (size == 0) return;
    const std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]());
    if (!buffer) return;
    if (!platform::GetFileVersionInfoA(fileName.c_str(), handle, size, buffer.get())) return;

    const void* value = nullptr;
    unsigned length = 0;
    if (!platform::VerQueryValueA(buffer.get(), "\\VarFileInfo\\Translation", &value, &length) || length < 4)
        return;
    const auto language = ValueAt<std::uint16_t>(value, 0);
    const auto codePage = ValueAt<std::uint16_t>(value, 2);

    char name[80];
    if (platform::VerLanguageNameA(language, name, sizeof name) == 0) return;
    Language = name;

    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04X%04X\\", unsigned{language},
                  unsigned{codePage});
    const std::array<std::pair<const char*, std::string TVersion::*>, 10> entries = {{
        {"FileVersion", &TVersion::FileVersion},
        {"LegalCopyright", &TVersion::LegalCopyright},
        {"Comments", &TVersion::Comments},
        {"CompanyName", &TVersion::CompanyName},
        {"InternalName", &TVersion::InternalName},
        {"LegalTrademarks", &TVersion::LegalTrademarks},
        {"OriginalFileName", &TVersion::OriginalFileName},
        {"ProductName", &TVersion::ProductName},
        {"ProductVersion", &TVersion::ProductVersion},
        {"FileDescription", &TVersion::FileDescription},
    }};
    for (const auto& [key, field] : entries) {
        if (platform::VerQueryValueA(buffer.get(), (std::string(prefix) + key).c_str(), &value, &length)) {
            const auto* text = static_cast<const char*>(value);
            this->*field = std::string(text, std::find(text, text + length, '\0'));
        }
    }

    if (platform::VerQueryValueA(buffer.get(), "\\", &value, &length) && length >= FixedInfoSize) {
        const auto most = ValueAt<std::uint32_t>(value, FileVersionMostAt);
        const auto least = ValueAt<std::uint32_t>(value, FileVersionLeastAt);
        Major = static_cast<std::int32_t>(most >> 16);
        Minor = static_cast<std::int32_t>(most & 0xFFFF);
        Release = static_cast<std::int32_t>(least >> 16);
        Build = static_cast<std::int32_t>(least & 0xFFFF);
    }
}

std::string VersionText(const TVersion& version) {
    return "Version " + std::to_string(version.Major) + "." + std::to_string(version.Minor) + " (Build " +
           std::to_string(version.Release) + "." + std::to_string(version.Build) + ")";
}
