// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/FloorProbe.h"

#include "bench/ChildProcess.h"
#include "bench/Measure.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lines and key=value pairs, counted so that the compiler keeps the work.
std::size_t Split(const char* data, std::size_t size) {
    std::size_t pairs = 0;
    const char* at = data;
    const char* const end = data + size;
    while (at < end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        const char* lineEnd = found != nullptr ? static_cast<const char*>(found) : end;
        if (std::memchr(at, '=', static_cast<std::size_t>(lineEnd - at)) != nullptr) ++pairs;
        at = lineEnd + 1;
    }
    return pairs;
}

} // namespace

int RunFloorProbe(TFloorKind kind, const std::string& path) {
    std::size_t pairs = 0;
    bool ok = true;
    const double seconds = SecondsOf([&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (fd < 0 || ::fstat(fd, &status) != 0) {
            ok = false;
            return;
        }
        const auto size = static_cast<std::size_t>(status.st_size);
        if (kind == TFloorKind::kMapped) {
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            ok = map != MAP_FAILED;
            if (ok) {
                pairs = Split(static_cast<const char*>(map), size);
                ::munmap(map, size);
            }
        } else {
            auto buffer = std::unique_ptr<char[]>(new char[size]);
            std::size_t got = 0;
            while (got < size) {
                const auto n = ::read(fd, buffer.get() + got, size - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            pairs = Split(buffer.get(), got);
        }
        ::close(fd);
    });
    if (!ok) return 1;
    std::printf("%.9f %zu\n", seconds, pairs);
    return 0;
}

std::optional<double> ProbeFloor(const std::string& self, TFloorKind kind, const std::string& path) {
    const auto output =
        RunAndCapture({self, "--floor-only", kind == TFloorKind::kMapped ? "mapped" : "read", path});
    if (!output) return std::nullopt;
    std::istringstream fields(*output);
    double seconds = 0;
    fields >> seconds;
    if (!fields) return std::nullopt;
    return seconds;
}
