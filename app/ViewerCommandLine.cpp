// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/ViewerCommandLine.h"

#include <array>
#include <string_view>

namespace {

struct TToolkitOption {
    std::string_view Name;
    bool TakesValue;
    bool JoinedValue; // also as "-name=value"
};

// The options Qt's application object takes out of the command line for
// itself (its own and the X11 platform's), as its documentation lists them.
constexpr std::array<TToolkitOption, 22> ToolkitOptions = {{
    {"-platform", true, false},      {"-platformpluginpath", true, false},
    {"-platformtheme", true, false}, {"-plugin", true, false},
    {"-qmljsdebugger", true, true},  {"-qwindowgeometry", true, false},
    {"-geometry", true, false},      {"-qwindowicon", true, false},
    {"-icon", true, false},          {"-qwindowtitle", true, false},
    {"-title", true, false},         {"-reverse", false, false},
    {"-session", true, false},       {"-style", true, true},
    {"-stylesheet", true, true},     {"-widgetcount", false, false},
    {"-display", true, false},       {"-name", true, false},
    {"-visual", true, false},        {"-nograb", false, false},
    {"-dograb", false, false},       {"-sync", false, false},
}};

TViewerCommandLine UsageError(std::string error) {
    TViewerCommandLine line;
    line.Action = TViewerCommandLine::kUsageError;
    line.Error = std::move(error);
    return line;
}

const TToolkitOption* FindToolkitOption(const std::string& arg, bool& joined) {
    for (const TToolkitOption& option : ToolkitOptions) {
        if (arg == option.Name) {
            joined = false;
            return &option;
        }
        if (option.JoinedValue && arg.size() > option.Name.size() + 1 &&
            arg.compare(0, option.Name.size(), option.Name) == 0 && arg[option.Name.size()] == '=') {
            joined = true;
            return &option;
        }
    }
    return nullptr;
}

} // namespace

// line := ("--help" | "-h" | "--version" | "--codepage" CP | "--codepage=" CP
//          | TOOLKIT-OPTION [VALUE] | "--" | FILE)*
TViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& args) {
    TViewerCommandLine line;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool option = !optionsEnd && arg.size() > 1 && arg[0] == '-';
        bool joined = false;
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
        } else if (const TToolkitOption* toolkit = FindToolkitOption(arg, joined)) {
            line.ToolkitArgs.push_back(arg);
            if (toolkit->TakesValue && !joined) {
                if (i + 1 >= args.size()) return UsageError(arg + " needs a value");
                line.ToolkitArgs.push_back(args[++i]);
            }
        } else if (arg == "-v" || arg == "-V") {
            return UsageError("unknown option " + arg + " (the version: --version)");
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
           "  --help, -h     show this help\n"
           "  --version      show the version\n"
           "  --             what follows is the file, even if it starts with \"-\"\n"
           "The toolkit's own options (-platform NAME, -style NAME, -reverse ...) are\n"
           "passed on to it.\n";
}
