// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <io.h>

namespace platform {

void SetBinaryMode(int stream) {
    ::_setmode(stream, _O_BINARY);
}

} // namespace platform
