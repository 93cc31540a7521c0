// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/Cli.h"

#include "ProjectVersion.h"
#include "cli/CliOutput.h"
#include "platform/Directories.h"

#include <cstring>
#include <ostream>

namespace {

using TCommand = int (*)(TCliContext&, const std::vector<std::string>&);

struct TCommandEntry {
    const char* Name;
    TCommand Run;
};

constexpr TCommandEntry Commands[] = {
    {"summary", SummaryCommand},
    {"tree", TreeCommand},
    {"search", SearchCommand},
    {"report", ReportCommand},
};

std::string PlaceText(const std::optional<std::string>& directory) {
    return directory ? *directory + platform::PathSeparator + "cdplayer.ini" : std::string("(unknown)");
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool raw = false;
    const std::string* dbPath = nullptr;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(out);
            return ExitOk;
        }
        if (arg == "--version") {
            out << "tunefolio-cli " << TUNEFOLIO_VERSION << '\n'
                << TUNEFOLIO_COPYRIGHT << '\n'
                << "Licence " << TUNEFOLIO_LICENCE
                << ": GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>\n"
                   "This is free software: you are free to change and redistribute it.\n"
                   "There is NO WARRANTY, to the extent permitted by law.\n";
            return ExitOk;
        }
        if (arg == "--raw") {
            raw = true;
        } else if (arg == "--db") {
            if (i + 1 == args.size()) {
                err << "tunefolio-cli: --db needs a file\n";
                PrintUsage(err);
                return ExitUsage;
            }
            dbPath = &args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            err << "tunefolio-cli: unknown option " << arg << '\n';
            PrintUsage(err);
            return ExitUsage;
        } else {
            break;
        }
    }
    if (i == args.size()) {
        err << "tunefolio-cli: no command given\n";
        PrintUsage(err);
        return ExitUsage;
    }
    const TCommandEntry* command = nullptr;
    for (const TCommandEntry& entry : Commands)
        if (args[i] == entry.Name) command = &entry;
    if (command == nullptr) {
        err << "tunefolio-cli: unknown command " << args[i] << '\n';
        PrintUsage(err);
        return ExitUsage;
    }

    TCliContext context{raw, nullptr, out, err};
    TSilentProgress silent;
    if (dbPath != nullptr) {
        TIni probe = TIni::FromPath(*dbPath);
        if (!probe.Opened()) {
            err << "tunefolio-cli: cannot read " << *dbPath << ": " << std::strerror(probe.OpenError())
                << '\n';
            return ExitFailed;
        }
        context.Catalogue = std::make_unique<FOLIODB>(silent, [&probe] { return std::move(probe); });
    } else {
        TIni found("cdplayer.ini");
        if (!found.Opened())
            err << "tunefolio-cli: no cdplayer.ini found in " << PlaceText(platform::CurrentDirectory())
                << " or " << PlaceText(platform::WindowsDirectory()) << "; the catalogue is empty\n";
        context.Catalogue = std::make_unique<FOLIODB>(silent, [&found] { return std::move(found); });
    }
    return command->Run(
        context, std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end()));
}
