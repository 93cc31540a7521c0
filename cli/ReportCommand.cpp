// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "report/Report.h"

#include <ostream>

// report [--artist NAME] FILE
int ReportCommand(TCliContext& context, const std::vector<std::string>& args) {
    const std::string* artistArgument = nullptr;
    const std::string* fileName = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--artist" && artistArgument == nullptr && i + 1 < args.size()) {
            artistArgument = &args[++i];
        } else if (fileName == nullptr && !args[i].empty() && args[i][0] != '-') {
            fileName = &args[i];
        } else {
            PrintUsage(context.Err);
            return ExitUsage;
        }
    }
    if (fileName == nullptr) {
        PrintUsage(context.Err);
        return ExitUsage;
    }

    std::error_code error;
    bool written = false;
    if (artistArgument != nullptr) {
        std::string artist;
        if (!context.ToStored(*artistArgument, artist)) return ExitFailed;
        if (context.Catalogue->FindArtist(artist) == nullptr) {
            context.Err << "tunefolio-cli: no artist \"" << *artistArgument << "\" in the catalogue\n";
            return ExitFailed;
        }
        written = WriteArtistReport(*context.Catalogue, artist, *fileName, error);
    } else {
        written = WriteReport(*context.Catalogue, *fileName, error);
    }
    if (!written) {
        context.Err << "tunefolio-cli: could not write the report to " << *fileName << ": " << error.message()
                    << '\n';
        return ExitFailed;
    }
    return ExitOk;
}
