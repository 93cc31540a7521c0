// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "db/SummaryTexts.h"

#include <ostream>

int SummaryCommand(TCliContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) {
        PrintUsage(context.Err);
        return ExitUsage;
    }
    const FOLIODB& db = *context.Catalogue;
    context.Out << DiscsText(db.DiscCount, db.SingleCount) << '\n'
                << TracksText(db.TrackCount) << '\n'
                << ArtistsText(db.ArtistCount) << '\n';
    return ExitOk;
}
