// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/MappedText.h"

// Windows: a file with a mapped view cannot be cut short (ERROR_USER_MAPPED_FILE),
// so a player that rewrites the database would fail while we show it. Read.
namespace platform {

std::unique_ptr<TMappedText> TMappedText::Map(int, unsigned) {
    return nullptr;
}

std::unique_ptr<TMappedText> TMappedText::MapWithoutLeaseForTests(int) {
    return nullptr;
}

TMappedText::~TMappedText() = default;

bool TMappedText::Shared() const {
    return false;
}

} // namespace platform
