// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What the commands share: the options, the loaded catalogue and the text
// conversion between the database's code page and the terminal's UTF-8.
#include "db/FOLIODB.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TCliContext {
    bool Raw = false; // --raw: stored bytes out and arguments in, unconverted
    std::unique_ptr<FOLIODB> Catalogue;
    std::ostream& Out;
    std::ostream& Err;

    // A stored text as the terminal should see it.
    std::string Show(std::string_view stored) const;
    // A command-line argument as the catalogue stores it, "?" for each
    // character the database's code page cannot hold; false (with a message
    // on Err) when the argument is not UTF-8.
    bool ToStored(std::string_view argument, std::string& stored) const;
};

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

int SummaryCommand(TCliContext& context, const std::vector<std::string>& args);
int TreeCommand(TCliContext& context, const std::vector<std::string>& args);
int SearchCommand(TCliContext& context, const std::vector<std::string>& args);
int ReportCommand(TCliContext& context, const std::vector<std::string>& args);

// Takes the value of "--codepage CP" or "--codepage=CP" at args[i] (moving
// i past it); false, with the accepted values on `err`, when there is none
// or it is not one of them.
bool ReadCodePageOption(const std::vector<std::string>& args, std::size_t& i,
                        platform::TCodePageChoice& choice, std::ostream& err);

// Writes the usage to `stream`.
void PrintUsage(std::ostream& stream);
