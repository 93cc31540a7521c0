// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The process around the command line, as RunCli and its commands see it.
#include "platform/FileIdentity.h"
#include "platform/TextFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// What the command line knows of the process around it; the defaults are
// those of a run inside another program (the tests, the fuzz target).
struct TCliEnvironment {
    // Reads standard input whole (--db -): 0 or the errno-style reason.
    std::function<int(platform::TFileBytes&)> ReadInput;
    // Standard input or output, when it is a regular file.
    std::optional<platform::TFileIdentity> InputFile;
    std::optional<platform::TFileIdentity> OutputFile;
    // Standard error, when it is a regular file: a run whose database it is
    // writes nothing at all, not even why (that would append to it).
    std::optional<platform::TFileIdentity> ErrorFile;
    // Standard output is a terminal: control characters in names are shown escaped.
    bool OutputIsTerminal = false;
    // Why writing to standard output failed, once it has.
    std::function<std::error_code()> OutputError;
    // With --raw: an argument's bytes as the database stores them. Unset,
    // they are the bytes given; on Windows, whose arguments arrive in UTF-16
    // and go on in UTF-8, the ANSI code page's.
    std::function<std::string(std::string_view)> RawArgument;
    // Told once --raw has been read, before the command writes anything.
    std::function<void()> RawChosen;
};

// The exit status of a closed pipe on standard output where the system has no
// SIGPIPE to end the process with: what a shell reports for one.
inline constexpr int ExitBrokenPipe = 141;
