// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "report/Export.h"

#include <optional>
#include <ostream>

namespace {

constexpr TOptionEntry Options[] = {{"--format", "format"}, {"--artist", "name"}};

// export [--format csv|tsv|json|jsonl] [--artist NAME] [FILE]
class TExport final : public TCliCommand {
  public:
    int Prepare(TCliContext& context, const TParsedArgs& args) override {
        if (!args.Operands.empty()) FileName = args.Operands[0];
        if (const std::string* format = args.Option("--format")) {
            const auto named = ExportFormatNamed(*format);
            if (!named) return context.Usage("unknown format " + *format + " (csv, tsv, json or jsonl)");
            Options.Format = *named;
        }
        if (context.Raw && (Options.Format == TExportFormat::Json || Options.Format == TExportFormat::Jsonl))
            return context.Usage("--raw cannot be used with --format " + *args.Option("--format") +
                                 ", which is UTF-8 by definition");
        if (const std::string* artist = args.Option("--artist")) {
            ArtistArgument = *artist;
            if (!context.CheckArgument(*artist)) return ExitFailed;
        }
        return ExitOk;
    }

    int Run(TCliContext& context) override {
        if (ArtistArgument) {
            Artist = context.ToStored(*ArtistArgument);
            Options.Artist = context.Catalogue->FindArtist(Artist);
            if (Options.Artist == nullptr) {
                context.Err << "tunefolio-cli: no artist \"" << *ArtistArgument << "\" in the catalogue\n";
                return ExitFailed;
            }
        }
        const bool toOutput = FileName == "-";
        const bool toTerminal = toOutput && context.Environment.OutputIsTerminal;
        Options.Text = [&context, toTerminal](std::string_view stored, std::string& out) {
            context.AppendShown(stored, toTerminal, out);
        };
        if (toOutput) {
            // A failure here is standard output's, which the caller reports.
            WriteExport(*context.Catalogue, Options, context.Out);
            return ExitOk;
        }
        std::error_code error;
        if (!WriteExport(*context.Catalogue, Options, FileName, error)) {
            context.Err << "tunefolio-cli: could not write the export to " << FileName << ": "
                        << error.message() << '\n';
            return ExitFailed;
        }
        return ExitOk;
    }

  private:
    std::string FileName = "-";
    TExportOptions Options;
    std::optional<std::string> ArtistArgument;
    std::string Artist;
};

} // namespace

extern const TCommandEntry ExportCommand = {
    .Name = "export",
    .Synopsis = "export [--format csv|tsv|json|jsonl] [--artist NAME] [FILE]",
    .Help = "write one record per track slot (default csv): artist,\n"
            "title, disc, single, live, track, name, section, note",
    .Options = Options,
    .MaxOperands = 1,
    .Make = [] { return std::unique_ptr<TCliCommand>(new TExport); },
};
