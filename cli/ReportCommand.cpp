// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "cli/TerminalFilter.h"
#include "report/Report.h"

#include <optional>
#include <ostream>

namespace {

constexpr TOptionEntry Options[] = {{"--artist", "name"}};

// report [--artist NAME] FILE
class TReport final : public TCliCommand {
  public:
    int Prepare(TCliContext& context, const TParsedArgs& args) override {
        FileName = args.Operands[0];
        if (const std::string* artist = args.Option("--artist")) ArtistArgument = *artist;
        if (ArtistArgument && !context.CheckArgument(*ArtistArgument)) return ExitUsage;
        return ExitOk;
    }

    int Run(TCliContext& context) override {
        if (ArtistArgument) Artist = context.ToStored(*ArtistArgument);
        if (ArtistArgument && context.Catalogue->FindArtist(Artist) == nullptr) {
            context.Err << "tunefolio-cli: no artist \"" << ShownArgument(*ArtistArgument)
                        << "\" in the catalogue\n";
            return ExitFailed;
        }
        if (context.IsStandardOutput(FileName)) {
            // A failure here is standard output's, which the caller reports.
            TTerminalFilter filter(context.Out);
            std::ostream filtered(&filter);
            std::ostream& out = context.Environment.OutputIsTerminal ? filtered : context.Out;
            if (ArtistArgument)
                WriteArtistReport(*context.Catalogue, Artist, out);
            else
                WriteReport(*context.Catalogue, out);
            return ExitOk;
        }
        std::error_code error;
        const bool written = ArtistArgument ? WriteArtistReport(*context.Catalogue, Artist, FileName, error)
                                            : WriteReport(*context.Catalogue, FileName, error);
        if (!written) {
            context.Err << "tunefolio-cli: could not write the report to " << FileName << ": "
                        << error.message() << '\n';
            return ExitFailed;
        }
        return ExitOk;
    }

  private:
    std::string FileName;
    std::optional<std::string> ArtistArgument;
    std::string Artist;
};

} // namespace

extern const TCommandEntry ReportCommand = {
    .Name = "report",
    .Synopsis = "report [--artist NAME] FILE",
    .Help = "write the HTML report of all artists or of one",
    .Options = Options,
    .MinOperands = 1,
    .MaxOperands = 1,
    .Missing = "missing file",
    .Make = [] { return std::unique_ptr<TCliCommand>(new TReport); },
};
