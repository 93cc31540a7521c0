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
    COMMAND(CheckCommand)                                                                                    \
    COMMAND(StatsCommand)

#define TUNEFOLIO_DECLARE_COMMAND(name) extern const TCommandEntry name;
TUNEFOLIO_CLI_COMMANDS(TUNEFOLIO_DECLARE_COMMAND)
#define TUNEFOLIO_LIST_COMMAND(name) &name,

namespace {

// The options of every command, before or after it. A new one is a row here
// and its reading in RunCli.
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
              "               (not with the JSON formats, xlsx or export --bom)\n"
              "  --codepage CP, --codepage=CP\n"
              "               the database's code page: auto (the default: a byte order mark,\n"
              "               else UTF-8 when the file is valid UTF-8, else the system's ANSI\n"
              "               code page) or one of 874, 1250-1258, 932, 936, 949, 950, 65001\n"
              "  --help, -h   show this help\n"
              "  --version    show the version\n"
              "\n"
              "The global options may follow the command too (summary --db FILE). FILE - is\n"
              "standard output. -- ends every option: search -- -x searches for -x.\n"
              "Every output goes to a temporary file first and replaces FILE only when\n"
              "complete (an interrupt removes it); the database itself, a read-only FILE\n"
              "and the file standard output or error goes to are never replaced. An open\n"
              "stream (/dev/stdout, /dev/fd/N), a device or a pipe is written into.\n"
              "On a terminal, control characters in names are shown as \\xHH.\n"
              "\n"
              "exit status: 0 done, 1 failed, 2 usage error (an argument not UTF-8 too, unless\n"
              "--raw); check: 0 nothing found, 1 something found, 2 any error. A closed pipe\n"
              "on standard output ends the program by SIGPIPE (status 141 in the shell)\n";
}

std::string PlaceText(const std::optional<std::string>& directory) {
    return directory ? platform::FileInFolder(*directory, "cdplayer.ini") : std::string("(unknown)");
}

// Reads the database the options name into context.Reader: 0, or the status
// after the message.
int ReadDatabase(TCliContext& context, const std::string* dbPath) {
    if (dbPath != nullptr && *dbPath == "-") {
        platform::TFileBytes bytes;
        const int error = context.Environment.ReadInput ? context.Environment.ReadInput(bytes) : EBADF;
        if (error != 0) {
            context.Err << "tunefolio-cli: cannot read standard input: " << std::strerror(error) << '\n';
            return context.Failed;
        }
        context.Reader = std::make_unique<TIni>(
            TIni::FromStream(std::move(bytes), "standard input", context.CodePageChoice));
        context.Database = context.Environment.InputFile;
        return ExitOk;
    }
    if (dbPath != nullptr) {
        context.Reader = std::make_unique<TIni>(TIni::FromPath(*dbPath, context.CodePageChoice));
        if (!context.Reader->Opened()) {
            context.Err << "tunefolio-cli: cannot read " << *dbPath << ": "
                        << context.Reader->OpenError().message() << '\n';
            return context.Failed;
        }
    } else {
        context.Reader = std::make_unique<TIni>("cdplayer.ini", context.CodePageChoice);
        for (const auto& [place, reason] : context.Reader->Failures) {
            // A file that opened and then failed, or did not fit the memory
            // left, is an error; any other was passed over.
            if (platform::IsReadFailure(reason) || reason == std::errc::not_enough_memory) {
                context.Err << "tunefolio-cli: cannot read " << place << ": " << reason.message() << '\n';
                return context.Failed;
            }
            if (reason != std::errc::no_such_file_or_directory)
                context.Err << "tunefolio-cli: skipped " << place << ": " << reason.message() << '\n';
        }
        if (!context.Reader->Opened()) {
            // A check of no file found nothing wrong only because it read nothing.
            const bool nothing = context.Failed != ExitFailed;
            context.Err << "tunefolio-cli: no cdplayer.ini found in "
                        << PlaceText(platform::CurrentDirectory()) << " or "
                        << PlaceText(platform::WindowsDirectory())
                        << (nothing ? "; nothing to check\n" : "; the catalogue is empty\n");
            if (nothing) return context.Failed;
        }
    }
    if (context.Reader->Opened()) context.Database = platform::RegularFileIdentity(context.Reader->FileName);
    return ExitOk;
}

// Whether standard error is a file the run may read as its database: one
// that --db names (wherever it stands), standard input, or cdplayer.ini in
// either place looked in. Decided before a word goes to standard error, for
// a usage error as much as for a finding.
bool ErrorIsDatabase(const std::vector<std::string>& args, const TCliEnvironment& environment) {
    if (!environment.ErrorFile) return false;
    const auto is = [&](const std::optional<platform::TFileIdentity>& file) {
        return file && file == environment.ErrorFile;
    };
    if (is(environment.InputFile)) return true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db" && i + 1 < args.size() && is(platform::RegularFileIdentity(args[i + 1])))
            return true;
        if (args[i].starts_with("--db=") && is(platform::RegularFileIdentity(args[i].substr(5)))) return true;
    }
    for (const auto& place : {platform::CurrentDirectory(), platform::WindowsDirectory()})
        if (place && is(platform::RegularFileIdentity(PlaceText(place)))) return true;
    return false;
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
    return context.Failed;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const TCliEnvironment& environment) {
    if (ErrorIsDatabase(args, environment)) {
        // Nothing is said, not even why; check ends as its errors do.
        for (const std::string& arg : args)
            for (const TCommandEntry* command : Commands)
                if (arg == command->Name && command->ReportsFindings) return ExitUsage;
        return ExitFailed;
    }
    // The global options before the command, then the command's own and the
    // global ones mixed after it (getopt's permutation), into one record, so
    // that an option given on both sides is "given twice".
    TParsedArgs parsed;
    std::size_t next = 0;
    std::string wrong = ParseArgs(args, 0, GlobalOptions, true, parsed, next);
    if (!wrong.empty()) return UsageError(err, {}, wrong);
    const TCommandEntry* entry = nullptr;
    if (!parsed.Help && next < args.size()) {
        for (const TCommandEntry* command : Commands)
            if (args[next] == command->Name) entry = command;
        if (entry == nullptr) return UsageError(err, {}, "unknown command " + ShownArgument(args[next]));
        std::vector<TOptionEntry> options(entry->Options.begin(), entry->Options.end());
        options.insert(options.end(), std::begin(GlobalOptions), std::end(GlobalOptions));
        wrong = ParseArgs(args, next + 1, options, false, parsed, next);
        if (!wrong.empty()) return UsageError(err, entry->Name, wrong);
    }
    TCliContext context{parsed.Option("--raw") != nullptr,
                        entry != nullptr ? entry->Name : std::string_view(),
                        out,
                        err,
                        environment,
                        {},
                        {},
                        {}};
    if (entry != nullptr && entry->ReportsFindings) context.Failed = ExitUsage;
    if (context.Raw && environment.RawChosen) environment.RawChosen();
    if (parsed.Help) {
        PrintUsage(out);
        return CheckOutput(context, ExitOk);
    }
    if (parsed.Option("--version") != nullptr) {
        out << "tunefolio-cli " << TUNEFOLIO_VERSION << '\n'
            << TUNEFOLIO_COPYRIGHT << '\n'
            << "Licence " << TUNEFOLIO_LICENCE
            << ": GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n";
        return CheckOutput(context, ExitOk);
    }
    if (const std::string* value = parsed.Option("--codepage")) {
        const auto choice = platform::ParseCodePageChoice(*value);
        if (!choice)
            return UsageError(err, "--codepage",
                              "unknown code page \"" + ShownArgument(*value) +
                                  "\"; accepted: " + platform::AcceptedCodePages());
        context.CodePageChoice = *choice;
    }
    // An empty name names no file: the two places are looked in without --db.
    if (const std::string* db = parsed.Option("--db"); db != nullptr && db->empty())
        return UsageError(err, "--db", "empty file name");
    if (entry == nullptr) return UsageError(err, {}, "missing command");

    if (parsed.Operands.size() < entry->MinOperands) return context.Usage(entry->Missing);
    if (parsed.Operands.size() > entry->MaxOperands)
        return context.Usage("unexpected argument " + ShownArgument(parsed.Operands[entry->MaxOperands]));
    const std::unique_ptr<TCliCommand> command = entry->Make();
    if (const int status = command->Prepare(context, parsed); status != ExitOk) return status;

    try {
        if (const int status = ReadDatabase(context, parsed.Option("--db")); status != ExitOk) return status;
    } catch (const std::bad_alloc&) {
        // Turning standard input's UTF-16 into UTF-8 needs memory of its own.
        err << "tunefolio-cli: cannot read standard input: Cannot allocate memory\n";
        return context.Failed;
    }
    if (context.Database && context.Database == environment.OutputFile) {
        err << "tunefolio-cli: standard output is the database the catalogue is read from; it is never "
               "written\n";
        return context.Failed;
    }
    try {
        if (!entry->ReadsFile) BuildCatalogue(context);
    } catch (const TLoadError& error) {
        err << "tunefolio-cli: " << error.what() << '\n';
        return context.Failed;
    }
    try {
        return CheckOutput(context, command->Run(context));
    } catch (const std::bad_alloc&) {
        // A command over a hostile catalogue may still run out: an error, not an abort.
        err << "tunefolio-cli: " << entry->Name << ": Cannot allocate memory\n";
        return context.Failed;
    }
}
