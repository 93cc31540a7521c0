// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/StandardStreams.h"

namespace platform {

// POSIX streams have no text mode.
void SetBinaryMode(int /*stream*/) {}

} // namespace platform
