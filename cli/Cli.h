// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// tunefolio-cli [GLOBAL OPTION...] COMMAND [ARG...]; the commands, options
// and exit statuses are in cli/CliOutput.cpp's usage text.
#include "cli/CliEnvironment.h"

#include <iosfwd>
#include <string>
#include <vector>

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const TCliEnvironment& environment = {});
