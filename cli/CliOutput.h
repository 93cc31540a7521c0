// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What the commands share: the options, the loaded database, the text
// conversion between the database's code page and the terminal's UTF-8, and
// the table entry each command file provides.
#include "cli/CliEnvironment.h"
#include "cli/CommandLine.h"
#include "db/FOLIODB.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TCliContext {
    bool Raw = false; // --raw: stored bytes out and arguments in, unconverted
    std::string_view Command;
    std::ostream& Out;
    std::ostream& Err;
    const TCliEnvironment& Environment;
    std::unique_ptr<TIni> Reader;                    // what the file holds, for commands that read it so
    std::unique_ptr<FOLIODB> Catalogue;              // for the others
    std::optional<platform::TFileIdentity> Database; // the file read, when it is one
    platform::TCodePageChoice CodePageChoice = platform::AutoCodePage; // --codepage
    // The status of a failure (an unreadable database, a failed write): 1,
    // or 2 for a command whose 1 means findings.
    int Failed = 1;

    // A stored text as standard output should see it: converted to UTF-8
    // unless raw, control characters escaped when it is a terminal.
    std::string Show(std::string_view stored) const;
    // The same, appended to `out`, for a text that goes to standard output
    // when `toTerminal`.
    void AppendShown(std::string_view stored, bool toTerminal, std::string& out) const;
    // Whether a command-line argument can be converted for the catalogue
    // (checked before the database is read, whose code page may come from
    // its bytes): unless raw, it must be UTF-8; false after the usage error
    // on Err, the bad bytes shown as \xHH.
    bool CheckArgument(std::string_view argument) const;
    // A checked argument as the catalogue stores it, "?" for each character
    // the database's code page cannot hold.
    std::string ToStored(std::string_view argument) const;
    // The code page of the database read: the catalogue's or the reader's.
    const platform::TCodePage& CodePage() const;
    // Whether an output's FILE is standard output: "-", or a name of it
    // (/dev/stdout, /dev/fd/1), which then gets what "-" gets (control
    // characters escaped on a terminal).
    bool IsStandardOutput(const std::string& fileName) const;
    // A usage error of this command: one line and the hint; the usage status.
    int Usage(std::string_view message) const;
};

// One command: Prepare checks and converts its arguments before the database
// is read (ExitOk, or the status after its message), Run does the work.
class TCliCommand {
  public:
    virtual ~TCliCommand() = default;
    virtual int Prepare(TCliContext& context, const TParsedArgs& args) = 0;
    virtual int Run(TCliContext& context) = 0;
};

// A command's entry in the table (cli/Cli.cpp), defined in its own file as
// `extern const TCommandEntry NAMECommand`.
struct TCommandEntry {
    std::string_view Name;
    // Its lines of the usage: the command with its arguments, and what it
    // does, one line of text for each line of the usage.
    std::string_view Synopsis;
    std::string_view Help;
    std::span<const TOptionEntry> Options = {};
    std::size_t MinOperands = 0;
    std::size_t MaxOperands = 0;
    std::string_view Missing = {}; // the usage error for too few operands: "missing expression"
    bool ReadsFile = false;        // works on the reader (TIni) instead of the catalogue
    std::unique_ptr<TCliCommand> (*Make)() = nullptr;
    // Exit 1 means "found something", as with diff and grep: every error is
    // 2, and no database found is an error.
    bool ReportsFindings = false;
};
