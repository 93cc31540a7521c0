// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "RefuseThreads.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

std::atomic<int> Refusing{0};
std::atomic<int> Refused{0};

// The file that TUNEFOLIO_REFUSE_THREADS names, read once; null when unset.
const char* LogFile() {
    static const char* const file = std::getenv("TUNEFOLIO_REFUSE_THREADS");
    return file != nullptr && *file != '\0' ? file : nullptr;
}

void Log() {
    const char* const file = LogFile();
    if (file == nullptr) return;
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    static const char line[] = "refused\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, line, std::strlen(line));
    ::close(fd);
}

// Whether the caller is Qt's own code. Qt's painting waits for threads of
// its own that it takes for granted, so a test in the viewer refuses only the
// threads the program's own work asks for (std::thread's).
bool FromQt(void* caller) {
    Dl_info info;
    return ::dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
           std::strstr(info.dli_fname, "libQt") != nullptr;
}

using TCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    if (LogFile() != nullptr || (Refusing > 0 && !FromQt(__builtin_return_address(0)))) {
        ++Refused;
        Log();
        return EAGAIN;
    }
    static const auto real = reinterpret_cast<TCreate>(::dlsym(RTLD_NEXT, "pthread_create"));
    if (real == nullptr) return EAGAIN;
    return real(thread, attributes, start, argument);
}

namespace testing_support {

int RefusedThreads() {
    return Refused;
}

TRefuseThreads::TRefuseThreads() {
    ++Refusing;
}

TRefuseThreads::~TRefuseThreads() {
    --Refusing;
}

} // namespace testing_support
