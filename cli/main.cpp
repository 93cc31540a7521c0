// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/Cli.h"
#include "cli/StandardOutput.h"
#include "platform/StandardStreams.h"

#include <iostream>

int main(int argc, char** argv) {
    platform::DefaultBrokenPipe();
    std::ios::sync_with_stdio(false);
    static TStandardOutput standardOutput;
    std::ostream out(&standardOutput);
    TCliEnvironment environment;
    environment.ReadInput = &platform::ReadStandardInput;
    environment.InputFile = platform::StandardStreamIdentity(0);
    environment.OutputFile = platform::StandardStreamIdentity(1);
    environment.ErrorFile = platform::StandardStreamIdentity(2);
    environment.OutputIsTerminal = platform::IsTerminal(1);
    environment.OutputError = [] { return standardOutput.Error; };
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, out, std::cerr, environment);
}
