// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "db/SummaryTexts.h"

#include <ostream>

namespace {

class TSummary final : public TCliCommand {
  public:
    int Prepare(TCliContext&, const TParsedArgs&) override { return ExitOk; }
    int Run(TCliContext& context) override {
        const FOLIODB& db = *context.Catalogue;
        context.Out << DiscsText(db.DiscCount, db.SingleCount) << '\n'
                    << TracksText(db.TrackCount) << '\n'
                    << ArtistsText(db.ArtistCount) << '\n';
        return ExitOk;
    }
};

} // namespace

extern const TCommandEntry SummaryCommand = {
    .Name = "summary",
    .Synopsis = "summary",
    .Help = "disc, track and artist counts",
    .Make = [] { return std::unique_ptr<TCliCommand>(new TSummary); },
};
