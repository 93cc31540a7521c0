// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/ViewerCommandLine.h"

namespace {

TViewerCommandLine UsageError(std::string error) {
    TViewerCommandLine line;
    line.Action = TViewerCommandLine::kUsageError;
    line.Error = std::move(error);
    return line;
}

} // namespace

// line := ("--help" | "--version" | "--codepage" CP | "--codepage=" CP | "--" | FILE)*
TViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& args) {
    TViewerCommandLine line;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool option = !optionsEnd && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            if (line.File) return UsageError("one database at a time: " + *line.File + " and " + arg);
            line.File = arg;
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            line.Action = TViewerCommandLine::kHelp;
            return line;
        } else if (arg == "--version") {
            line.Action = TViewerCommandLine::kVersion;
            return line;
        } else if (arg == "--codepage" || arg.rfind("--codepage=", 0) == 0) {
            std::string value;
            if (arg != "--codepage")
                value = arg.substr(11);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return UsageError("--codepage needs a value: " + platform::AcceptedCodePages());
            const auto choice = platform::ParseCodePageChoice(value);
            if (!choice)
                return UsageError("unknown code page \"" + value +
                                  "\"; accepted: " + platform::AcceptedCodePages());
            line.CodePage = *choice;
        } else {
            return UsageError("unknown option " + arg);
        }
    }
    return line;
}

std::string ViewerUsage() {
    return "usage: tunefolio [--codepage CP] [FILE]\n"
           "\n"
           "Shows the CD Player's disc database FILE, or cdplayer.ini from the current\n"
           "folder, else from the Windows folder (of the Wine prefix).\n"
           "\n"
           "options:\n"
           "  --codepage CP  the database's code page: auto (the default: a byte order\n"
           "                 mark, else UTF-8 when the file is valid UTF-8, else the\n"
           "                 system's ANSI code page) or one of 874, 1250-1258, 932,\n"
           "                 936, 949, 950, 65001\n"
           "  --help         show this help\n"
           "  --version      show the version\n";
}
