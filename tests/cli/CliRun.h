// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Runs tunefolio-cli in-process and keeps what it printed.
#include "cli/Cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

inline TRun RunTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace testing_support
