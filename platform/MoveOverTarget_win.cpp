// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/MoveOverTarget.h"
#include "platform/MoveOverTarget_os.h"
#include "platform/WidePath.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace platform {

namespace os {

// Others may read the file while it is written, not write it.
int OpenNew(const std::string& path) {
    int handle = -1;
    const errno_t failed =
        _wsopen_s(&handle, WidePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYWR,
                  _S_IREAD | _S_IWRITE);
    if (failed != 0) errno = failed;
    return handle;
}

// No permission bits to carry over: the file's security comes from its folder.
std::FILE* WriteStream(int handle, const std::string& /*target*/) {
    std::FILE* file = ::_fdopen(handle, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::_close(handle);
        errno = error;
    }
    return file;
}

// The read-only attribute is the only mark, and the caller has read it.
bool UserMayWrite(const std::string& /*path*/) {
    return true;
}

} // namespace os

std::error_code MoveOverTarget(const std::string& from, const std::string& to) {
    if (::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return std::error_code(static_cast<int>(::GetLastError()), std::system_category());
    return {};
}

} // namespace platform
