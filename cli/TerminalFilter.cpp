// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/TerminalFilter.h"

namespace {

bool IsControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || (byte >= 0x80 && byte < 0xA0);
}

} // namespace

std::streamsize TTerminalFilter::xsputn(const char* data, std::streamsize count) {
    static const char Hex[] = "0123456789abcdef";
    std::streamsize done = 0;
    while (done < count && Terminal) {
        std::streamsize run = done;
        while (run < count && !IsControl(static_cast<unsigned char>(data[run])))
            ++run;
        Terminal.write(data + done, run - done);
        if (run == count) break;
        const auto byte = static_cast<unsigned char>(data[run]);
        const char escape[] = {'\\', 'x', Hex[byte >> 4], Hex[byte & 15U]};
        Terminal.write(escape, sizeof escape);
        done = run + 1;
    }
    return Terminal ? count : 0;
}

TTerminalFilter::int_type TTerminalFilter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}
