// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/ConsoleWriter.h"

#include <windows.h>

#include <limits>

TConsoleBuffer::TConsoleBuffer(unsigned codePage, TSink sink) : CodePage(codePage), Sink(std::move(sink)) {}

TConsoleBuffer::~TConsoleBuffer() {
    Deliver();
}

TConsoleBuffer::int_type TConsoleBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    Pending += traits_type::to_char_type(ch);
    if (Pending.back() == '\n') Deliver();
    return ch;
}

std::streamsize TConsoleBuffer::xsputn(const char* text, std::streamsize count) {
    Pending.append(text, static_cast<std::size_t>(count));
    // Everything up to the last line break goes now; the rest waits for its end.
    const std::size_t lastBreak = Pending.rfind('\n');
    if (lastBreak != std::string::npos) {
        const std::string rest = Pending.substr(lastBreak + 1);
        Pending.resize(lastBreak + 1);
        Deliver();
        Pending = rest;
    }
    return count;
}

int TConsoleBuffer::sync() {
    Deliver();
    return 0;
}

void TConsoleBuffer::Deliver() {
    if (Pending.empty()) return;
    // A line longer than the call takes is handed on in pieces; lines are far shorter.
    constexpr std::size_t MaxPiece = std::numeric_limits<int>::max() / 4;
    std::string_view rest = Pending;
    while (!rest.empty()) {
        const std::string_view piece = rest.substr(0, MaxPiece);
        rest.remove_prefix(piece.size());
        const int bytes = static_cast<int>(piece.size());
        const int units = ::MultiByteToWideChar(CodePage, 0, piece.data(), bytes, nullptr, 0);
        if (units <= 0) continue;
        std::wstring wide(static_cast<std::size_t>(units), L'\0');
        ::MultiByteToWideChar(CodePage, 0, piece.data(), bytes, wide.data(), units);
        Sink(wide);
    }
    Pending.clear();
}

bool ConsoleSink(unsigned long handle, TConsoleBuffer::TSink& sink) {
    HANDLE console = ::GetStdHandle(handle);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || console == nullptr || ::GetFileType(console) != FILE_TYPE_CHAR ||
        ::GetConsoleMode(console, &mode) == 0)
        return false;
    sink = [console](std::wstring_view text) {
        while (!text.empty()) {
            DWORD written = 0;
            const DWORD units = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
            if (::WriteConsoleW(console, text.data(), units, &written, nullptr) == 0 || written == 0) return;
            text.remove_prefix(written);
        }
    };
    return true;
}
