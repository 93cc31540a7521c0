// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"

#include "platform/CodePage.h"

#include <ostream>

std::string TCliContext::Show(std::string_view stored) const {
    return Raw ? std::string(stored) : platform::AnsiToUtf8(stored);
}

bool TCliContext::ToStored(std::string_view argument, std::string& stored) const {
    if (Raw) {
        stored = argument;
        return true;
    }
    if (platform::Utf8ToAnsi(argument, stored)) return true;
    Err << "tunefolio-cli: \"" << argument
        << "\" cannot be written in the database's code page (Windows-1252); use --raw to pass bytes as they "
           "are\n";
    return false;
}

void PrintUsage(std::ostream& stream) {
    stream << "usage: tunefolio-cli [--db FILE] [--raw] COMMAND [ARG...]\n"
              "\n"
              "commands:\n"
              "  summary                      disc, track and artist counts\n"
              "  tree                         artists, their discs and numbered tracks\n"
              "  search EXPR                  tracks matching the search expression\n"
              "  report [--artist NAME] FILE  write the HTML report of all artists or one\n"
              "\n"
              "options:\n"
              "  --db FILE    read this database instead of cdplayer.ini from the current\n"
              "               folder or the Windows folder\n"
              "  --raw        write names as the database stores them (Windows-1252) and take\n"
              "               arguments as such, instead of converting to and from UTF-8\n"
              "  --help       show this help\n"
              "  --version    show the version\n"
              "\n"
              "exit status: 0 done, 1 failed, 2 usage error\n";
}
