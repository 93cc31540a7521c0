// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/StandardStreams.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace platform {

namespace {

// The system's own words for a full disk, which the C run time's table
// words as elsewhere ("No space left on device").
class TDiskFullCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "windows"; }
    std::string message(int) const override { return "There is not enough space on the disk"; }
    std::error_condition default_error_condition(int) const noexcept override {
        return std::errc::no_space_on_device;
    }
};

} // namespace

void SetBinaryMode(int stream) {
    ::_setmode(stream, _O_BINARY);
}

// Straight to the handle, so that the system's own reason is seen: the run
// time's table would turn a pipe closed by its reader into EINVAL or EIO.
int WriteStandardOutput(const char* data, std::size_t size) {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == INVALID_HANDLE_VALUE || output == nullptr) return EBADF;
    while (size > 0) {
        DWORD wrote = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (::WriteFile(output, data, piece, &wrote, nullptr) == 0) {
            switch (::GetLastError()) {
            case ERROR_NO_DATA:
            case ERROR_BROKEN_PIPE:
            case ERROR_PIPE_NOT_CONNECTED: // Wine's word for it
                return EPIPE;
            case ERROR_DISK_FULL:
            case ERROR_HANDLE_DISK_FULL:
                return ENOSPC;
            case ERROR_INVALID_HANDLE:
                return EBADF;
            default:
                return EIO;
            }
        }
        if (wrote == 0) return EIO;
        data += wrote;
        size -= wrote;
    }
    return 0;
}

std::error_code StreamError(int error) {
    static const TDiskFullCategory diskFull;
    if (error == ENOSPC) return {ERROR_DISK_FULL, diskFull};
    return {error, std::generic_category()};
}

} // namespace platform
