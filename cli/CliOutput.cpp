// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"

#include "platform/CodePage.h"

#include <ostream>

std::string TCliContext::Show(std::string_view stored) const {
    return Raw ? std::string(stored) : platform::AnsiToUtf8(Catalogue->CodePage(), stored);
}

bool TCliContext::ToStored(std::string_view argument, std::string& stored) const {
    if (Raw) {
        stored = argument;
        return true;
    }
    if (platform::Utf8ToAnsi(Catalogue->CodePage(), argument, stored)) return true;
    Err << "tunefolio-cli: \"" << argument
        << "\" is not UTF-8; use --raw to pass bytes as the database stores them\n";
    return false;
}

void PrintUsage(std::ostream& stream) {
    stream << "usage: tunefolio-cli [--db FILE] [--raw] [--codepage CP] COMMAND [ARG...]\n"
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
              "  --raw        write names as the database stores them and take arguments as\n"
              "               such, instead of converting to and from UTF-8\n"
              "  --codepage CP\n"
              "               the database's code page: auto (the default: a byte order mark,\n"
              "               else UTF-8 when the file is valid UTF-8, else the system's ANSI\n"
              "               code page) or one of 874, 1250-1258, 932, 936, 949, 950, 65001\n"
              "  --help       show this help\n"
              "  --version    show the version\n"
              "\n"
              "exit status: 0 done, 1 failed, 2 usage error\n";
}
