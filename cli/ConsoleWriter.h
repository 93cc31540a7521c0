// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// tunefolio-cli's standard output and error on Windows. A console gets its
// text through the console's wide-character call, so that every name shows
// whatever the console's code page; a file or a pipe gets the bytes as they
// are, in binary mode, so that they are the same as on other systems.
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

// Collects the bytes of whole lines and hands each line on as UTF-16, so
// that no character is cut in two between writes.
class TConsoleBuffer : public std::streambuf {
  public:
    using TSink = std::function<void(std::wstring_view text)>;
    // `codePage`: CP_UTF8 for converted output, CP_ACP for --raw.
    TConsoleBuffer(unsigned codePage, TSink sink);
    ~TConsoleBuffer() override;
    // Text from now on is in `codePage`.
    void SetCodePage(unsigned codePage) {
        Deliver();
        CodePage = codePage;
    }

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    void Deliver();

    unsigned CodePage;
    TSink Sink;
    std::string Pending;
};

// The standard stream `handle` (STD_OUTPUT_HANDLE or STD_ERROR_HANDLE) when
// it is a console, with a sink that writes to it; false for a file or pipe.
bool ConsoleSink(unsigned long handle, TConsoleBuffer::TSink& sink);
