// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A document of stored bytes (the HTML report) on its way to a terminal: the
// C0 controls but tab, CR and LF, and the bytes 0x80..0x9F that an 8-bit
// terminal takes for C1 controls, are written as \xHH, as names are.
#include <ostream>
#include <streambuf>

class TTerminalFilter final : public std::streambuf {
  public:
    explicit TTerminalFilter(std::ostream& terminal) : Terminal(terminal) {}

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override { return Terminal.flush() ? 0 : -1; }

  private:
    std::ostream& Terminal;
};
