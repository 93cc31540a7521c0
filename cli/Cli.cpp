// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/Cli.h"

#include "ProjectVersion.h"
#include "cli/CliOutput.h"
#include "platform/Directories.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

// The commands, in the order the usage lists them. A new command is its
// file (cli/NAMECommand.cpp, which defines its TCommandEntry with its usage
// lines) and one line here.
#define TUNEFOLIO_CLI_COMMANDS(COMMAND)                                                                      \
    COMMAND(SummaryCommand)                                                                                  \
    COMMAND(TreeCommand)                                                                                     \
    COMMAND(SearchCommand)                                                                                   \
    COMMAND(ReportCommand)                                                                                   \
    COMMAND(ExportCommand)                                                                                   \
    COMMAND(CheckCommand)

#define TUNEFOLIO_DECLARE_COMMAND(name) extern const TCommandEntry name;
TUNEFOLIO_CLI_COMMANDS(TUNEFOLIO_DECLARE_COMMAND)
#define TUNEFOLIO_LIST_COMMAND(name) &name,

namespace {

// The options before the command. A new one is a row here and its reading
// in ApplyGlobalOptions.
constexpr TOptionEntry GlobalOptions[] = {
    {"--db", "file"},
    {"--raw", ""},
    {"--codepage", "CP"},
    {"--version", ""},
};

constexpr const TCommandEntry* Commands[] = {TUNEFOLIO_CLI_COMMANDS(TUNEFOLIO_LIST_COMMAND)};

// The usage: the commands' lines from their entries, then the rest.
void PrintUsage(std::ostream& stream) {
    stream << "usage: tunefolio-cli [GLOBAL OPTION...] COMMAND [ARG...]\n"
              "\n"
              "commands:\n";
    // A synopsis of up to 18 characters has its help beside it, a longer one above it.
    constexpr std::size_t HelpColumn = 22;
    for (const TCommandEntry* command : Commands) {
        stream << "  " << command->Synopsis;
        std::size_t column = 2 + command->Synopsis.size();
        std::string_view help = command->Help;
        while (!help.empty()) {
            const std::size_t end = std::min(help.find('\n'), help.size());
            if (column >= HelpColumn) {
                stream << '\n';
                column = 0;
            }
            stream << std::string(HelpColumn - column, ' ') << help.substr(0, end) << '\n';
            column = 0;
            help.remove_prefix(std::min(end + 1, help.size()));
        }
        if (command->Help.empty()) stream << '\n';
    }
    stream << "\n"
              "global options:\n"
              "  --db FILE, --db=FILE\n"
              "               read this database instead of cdplayer.ini from the current\n"
              "               folder or the Windows folder; - reads standard input\n"
              "  --raw        write names as the database stores them and take arguments as\n"
              "               such, instead of converting to and from UTF-8\n"
              "               (not with export --format json or jsonl)\n"
              "  --codepage CP, --codepage=CP\n"
              "               the database's code page: auto (the default: a byte order mark,\n"
              "               else UTF-8 when the file is valid UTF-8, else the system's ANSI\n"
              "               code page) or one of 874, 1250-1258, 932, 936, 949, 950, 65001\n"
              "  --help, -h   show this help\n"
              "  --version    show the version\n"
              "\n"
              "FILE - is standard output. -- ends the options: search -- -x searches for -x.\n"
              "Every output goes to a temporary file first and replaces FILE only when\n"
              "complete; the database itself and a read-only FILE are never replaced.\n"
              "On a terminal, control characters in names are shown as \\xHH.\n"
              "\n"
              "exit status: 0 done (check: nothing found), 1 failed (check: something found),\n"
              "2 usage error; a closed pipe on standard output ends the program by SIGPIPE\n"
              "(status 141 in the shell)\n";
}

std::string PlaceText(const std::optional<std::string>& directory) {
    return directory ? *directory + platform::PathSeparator + "cdplayer.ini" : std::string("(unknown)");
}

// Reads the database the options name into context.Reader: 0, or the status
// after the message.
int ReadDatabase(TCliContext& context, const std::string* dbPath) {
    if (dbPath != nullptr && *dbPath == "-") {
        std::string bytes;
        const int error = context.Environment.ReadInput ? context.Environment.ReadInput(bytes) : EBADF;
        if (error != 0) {
            context.Err << "tunefolio-cli: cannot read standard input: " << std::strerror(error) << '\n';
            return ExitFailed;
        }
        context.Reader = std::make_unique<TIni>(TIni::FromBytes(std::move(bytes), context.CodePageChoice));
        context.Database = context.Environment.InputFile;
        return ExitOk;
    }
    if (dbPath != nullptr) {
        context.Reader = std::make_unique<TIni>(TIni::FromPath(*dbPath, context.CodePageChoice));
        if (!context.Reader->Opened()) {
            context.Err << "tunefolio-cli: cannot read " << *dbPath << ": "
                        << context.Reader->OpenError().message() << '\n';
            return ExitFailed;
        }
    } else {
        context.Reader = std::make_unique<TIni>("cdplayer.ini", context.CodePageChoice);
        for (const auto& [place, reason] : context.Reader->Failures)
            if (reason != std::errc::no_such_file_or_directory)
                context.Err << "tunefolio-cli: skipped " << place << ": " << reason.message() << '\n';
        if (!context.Reader->Opened())
            context.Err << "tunefolio-cli: no cdplayer.ini found in "
                        << PlaceText(platform::CurrentDirectory()) << " or "
                        << PlaceText(platform::WindowsDirectory()) << "; the catalogue is empty\n";
    }
    if (context.Reader->Opened()) context.Database = platform::RegularFileIdentity(context.Reader->FileName);
    return ExitOk;
}

void BuildCatalogue(TCliContext& context) {
    TSilentProgress silent;
    context.Catalogue = std::make_unique<FOLIODB>(silent, [&context] { return std::move(*context.Reader); });
    context.Reader.reset();
    context.Catalogue->Source = context.Database;
}

// Whatever the command wrote must have reached standard output.
int CheckOutput(const TCliContext& context, int status) {
    context.Out.flush();
    if (!context.Out.bad()) return status;
    const std::error_code error = context.Environment.OutputError ? context.Environment.OutputError()
                                                                  : std::make_error_code(std::errc::io_error);
    if (error == std::errc::broken_pipe) return ExitBrokenPipe; // the reader has gone: nothing to say
    context.Err << "tunefolio-cli: cannot write to standard output: " << error.message() << '\n';
    return ExitFailed;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const TCliEnvironment& environment) {
    TParsedArgs global;
    std::size_t next = 0;
    std::string wrong = ParseArgs(args, 0, GlobalOptions, true, global, next);
    if (!wrong.empty()) return UsageError(err, {}, wrong);
    if (global.Help) {
        PrintUsage(out);
        return CheckOutput(TCliContext{false, {}, out, err, environment, {}, {}, {}}, ExitOk);
    }
    if (global.Option("--version") != nullptr) {
        out << "tunefolio-cli " << TUNEFOLIO_VERSION << '\n'
            << TUNEFOLIO_COPYRIGHT << '\n'
            << "Licence " << TUNEFOLIO_LICENCE
            << ": GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n";
        return CheckOutput(TCliContext{false, {}, out, err, environment, {}, {}, {}}, ExitOk);
    }
    platform::TCodePageChoice codePage = platform::AutoCodePage;
    if (const std::string* value = global.Option("--codepage")) {
        const auto choice = platform::ParseCodePageChoice(*value);
        if (!choice)
            return UsageError(err, "--codepage",
                              "unknown code page \"" + *value +
                                  "\"; accepted: " + platform::AcceptedCodePages());
        codePage = *choice;
    }
    if (next == args.size()) return UsageError(err, {}, "missing command");
    const TCommandEntry* entry = nullptr;
    for (const TCommandEntry* command : Commands)
        if (args[next] == command->Name) entry = command;
    if (entry == nullptr) return UsageError(err, {}, "unknown command " + args[next]);

    TCliContext context{global.Option("--raw") != nullptr, entry->Name, out, err, environment, {}, {}, {}};
    context.CodePageChoice = codePage;
    if (context.Raw && environment.RawChosen) environment.RawChosen();
    TParsedArgs parsed;
    wrong = ParseArgs(args, next + 1, entry->Options, false, parsed, next);
    if (!wrong.empty()) return context.Usage(wrong);
    if (parsed.Help) {
        PrintUsage(out);
        return CheckOutput(context, ExitOk);
    }
    if (parsed.Operands.size() < entry->MinOperands) return context.Usage(entry->Missing);
    if (parsed.Operands.size() > entry->MaxOperands)
        return context.Usage("unexpected argument " + parsed.Operands[entry->MaxOperands]);
    const std::unique_ptr<TCliCommand> command = entry->Make();
    if (const int status = command->Prepare(context, parsed); status != ExitOk) return status;

    if (const int status = ReadDatabase(context, global.Option("--db")); status != ExitOk) return status;
    if (context.Database && context.Database == environment.OutputFile) {
        err << "tunefolio-cli: standard output is the database the catalogue is read from; it is never "
               "written\n";
        return ExitFailed;
    }
    try {
        if (!entry->ReadsFile) BuildCatalogue(context);
    } catch (const TLoadError& error) {
        err << "tunefolio-cli: " << error.what() << '\n';
        return ExitFailed;
    }
    try {
        return CheckOutput(context, command->Run(context));
    } catch (const std::bad_alloc&) {
        // A command over a hostile catalogue may still run out: an error, not an abort.
        err << "tunefolio-cli: " << entry->Name << ": Cannot allocate memory\n";
        return ExitFailed;
    }
}
