// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/FileIdentity.h"
#include "platform/WidePath.h"

#include <cstring>

#include <io.h>
#include <windows.h>

namespace platform {

namespace {

// The volume's serial number and the file's number on it, as the file-ID
// query gives them (GetFileInformationByHandle, which asks more of the
// volume, fails for a standard stream under Wine). Of a 128-bit ID the low
// half: NTFS's file numbers are 64-bit.
std::optional<TFileIdentity> IdentityOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || ::GetFileType(handle) != FILE_TYPE_DISK)
        return std::nullopt;
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) == 0 ||
        (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    FILE_ID_INFO id{};
    if (::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) != 0) {
        std::uint64_t file = 0;
        std::memcpy(&file, id.FileId.Identifier, sizeof file);
        return TFileIdentity{id.VolumeSerialNumber, file};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) == 0) return std::nullopt;
    return TFileIdentity{information.dwVolumeSerialNumber,
                         (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

} // namespace

std::optional<TFileIdentity> RegularFileIdentity(const std::string& path) {
    const HANDLE handle =
        ::CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const auto identity = IdentityOfHandle(handle);
    ::CloseHandle(handle);
    return identity;
}

std::optional<TFileIdentity> StandardStreamIdentity(int stream) {
    return IdentityOfHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(stream)));
}

} // namespace platform
