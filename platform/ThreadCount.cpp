// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/ThreadCount.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

unsigned ThreadsFromEnvironment(unsigned most) {
    const char* const text = std::getenv("TUNEFOLIO_THREADS");
    if (text == nullptr) return 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // strtoull takes a minus sign and wraps; a count has digits only.
    if (end == text || *end != '\0' || text[0] < '0' || text[0] > '9' || value < 1) return 0;
    return static_cast<unsigned>(std::min<unsigned long long>(value, most));
}

unsigned ThreadsOrCores(unsigned most) {
    if (const unsigned asked = ThreadsFromEnvironment(most)) return asked;
    return std::clamp(UsableCores(), 1u, std::max(most, 1u));
}

} // namespace platform
