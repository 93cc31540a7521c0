// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The command line's grammar, the same for the global options and for each
// command's own:
//   line    := global* command arg*
//   global  := "--" (ends the options) | option of the global ones
//   arg     := "--" (ends the options) | option | operand
//   option  := "--name" | "--name=value" | "--name" value | "-h" | "--help"
//   operand := "-" | any word not starting with "-" | any word after "--"
// Options may stand between operands, and the global options after the
// command too, as getopt's permutation takes them; one "--", wherever it
// stands, ends every option. A command's options and operand counts are
// stated in its TCommandEntry; a usage error is one line naming what was
// wrong, then "Try 'tunefolio-cli --help'.", exit status 2.
#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The exit statuses of every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

struct TOptionEntry {
    std::string_view Name;      // with its dashes: "--artist"
    std::string_view ValueName; // "name" for an option that takes a value; empty for a flag
};

struct TParsedArgs {
    std::vector<std::pair<std::string_view, std::string>> Options; // name, value ("" for a flag)
    std::vector<std::string> Operands;
    bool Help = false;
    bool OptionsEnded = false; // a "--" was read

    // The value of an option, null when it was not given.
    const std::string* Option(std::string_view name) const;
};

// Parses args[from...] against the options, adding to what `parsed` holds
// already (an option given before counts as given); stops before the first
// operand when `stopAtOperand` (the global options end at the command).
// `next` is where parsing stopped. Gives the usage message, or empty when
// all is well.
std::string ParseArgs(const std::vector<std::string>& args, std::size_t from,
                      std::span<const TOptionEntry> options, bool stopAtOperand, TParsedArgs& parsed,
                      std::size_t& next);

// An argument as a message shows it: what is not UTF-8, and the control
// characters, as \xHH, so that neither garbles the terminal.
std::string ShownArgument(std::string_view argument);

// Writes the one-line usage error and the hint; returns the usage status.
// The message's arguments are to be given through ShownArgument.
int UsageError(std::ostream& err, std::string_view command, std::string_view message);
