// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"

#include <ostream>

// --codepage CP | --codepage=CP
bool ReadCodePageOption(const std::vector<std::string>& args, std::size_t& i,
                        platform::TCodePageChoice& choice, std::ostream& err) {
    constexpr std::string_view Joined = "--codepage=";
    std::string_view value;
    if (args[i].compare(0, Joined.size(), Joined) == 0) {
        value = std::string_view(args[i]).substr(Joined.size());
    } else if (i + 1 < args.size()) {
        value = args[++i];
    } else {
        err << "tunefolio-cli: --codepage needs a value: " << platform::AcceptedCodePages() << '\n';
        return false;
    }
    const auto parsed = platform::ParseCodePageChoice(value);
    if (!parsed) {
        err << "tunefolio-cli: unknown code page \"" << value
            << "\"; accepted: " << platform::AcceptedCodePages() << '\n';
        return false;
    }
    choice = *parsed;
    return true;
}
