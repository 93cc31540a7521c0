// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Runs tunefolio-cli in-process and keeps what it printed.
#include "cli/Cli.h"

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace testing_support {

struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

// Standard output that refuses bytes, as a full disk or a closed pipe does.
class TFailingOutput final : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

inline TRun RunTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace testing_support
