// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/ThreadCount.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

unsigned ThreadsFromEnvironment() {
    const char* const text = std::getenv("TUNEFOLIO_THREADS");
    if (text == nullptr) return 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // strtoull takes a minus sign and wraps; a count has digits only.
    if (end == text || *end != '\0' || text[0] < '0' || text[0] > '9' || value < 1) return 0;
    return static_cast<unsigned>(std::min<unsigned long long>(value, MaxThreads));
}

unsigned DefaultThreads() {
    if (const unsigned asked = ThreadsFromEnvironment()) return asked;
    return std::clamp(UsableCores(), 1u, MaxThreads);
}

} // namespace platform
