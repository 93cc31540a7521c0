// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/StandardOutput.h"

#include "platform/StandardStreams.h"

TStandardOutput::int_type TStandardOutput::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TStandardOutput::sync() {
    return Drain() ? 0 : -1;
}

bool TStandardOutput::Drain() {
    if (Error) return false;
    const int failed = platform::WriteStandardOutput(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(Buffer, Buffer + sizeof Buffer);
    if (failed != 0) Error = platform::StreamError(failed);
    return !Error;
}
