// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "report/Export.h"
#include "search/SearchTracks.h"

#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr TOptionEntry Options[] = {
    {"--format", "format"}, {"--artist", "name"}, {"--search", "expression"}, {"--bom", ""}};

// The tracks a search finds, kept for the export's walk.
class TFoundTracks final : public TSearchTarget {
  public:
    std::vector<TSearchResult> Results;
    void AddResult(const TSearchResult& result) override { Results.push_back(result); }
};

// export [--format FORMAT] [--bom] [--artist NAME] [--search EXPRESSION] [FILE]
class TExport final : public TCliCommand {
  public:
    int Prepare(TCliContext& context, const TParsedArgs& args) override {
        if (!args.Operands.empty()) FileName = args.Operands[0];
        if (const std::string* format = args.Option("--format")) {
            const auto named = ExportFormatNamed(*format);
            if (!named)
                return context.Usage("unknown format " + ShownArgument(*format) + " (" + ExportFormatNames() +
                                     ")");
            Options.Format = *named;
        }
        if (context.Raw && ExportFormatEntry(Options.Format).Utf8Only)
            return context.Usage("--raw cannot be used with --format " + *args.Option("--format") +
                                 ", which is UTF-8 by definition");
        const TExportFormatEntry& format = ExportFormatEntry(Options.Format);
        // The mark tells a spreadsheet that CSV or TSV is UTF-8; JSON must not
        // begin with one, and a workbook says what it is by itself.
        Options.ByteOrderMark = args.Option("--bom") != nullptr;
        if (Options.ByteOrderMark && Options.Format != TExportFormat::Csv &&
            Options.Format != TExportFormat::Tsv)
            return context.Usage("--bom is for --format csv or tsv, not " + std::string(format.Name));
        if (context.Raw && Options.ByteOrderMark)
            return context.Usage("--bom marks UTF-8, which --raw does not write");
        if (format.Binary && FileName == "-" && context.Environment.OutputIsTerminal)
            return context.Usage("an " + std::string(format.Name) +
                                 " workbook is not for a terminal: give a FILE or redirect standard output");
        if (const std::string* artist = args.Option("--artist")) {
            ArtistArgument = *artist;
            if (!context.CheckArgument(*artist)) return ExitUsage;
        }
        if (const std::string* search = args.Option("--search")) {
            if (ArtistArgument) return context.Usage("--search and --artist cannot be used together");
            SearchArgument = *search;
            if (!context.CheckArgument(*search)) return ExitUsage;
        }
        return ExitOk;
    }

    int Run(TCliContext& context) override {
        if (ArtistArgument) {
            Artist = context.ToStored(*ArtistArgument);
            Options.Artist = context.Catalogue->FindArtist(Artist);
            if (Options.Artist == nullptr) {
                context.Err << "tunefolio-cli: no artist \"" << ShownArgument(*ArtistArgument)
                            << "\" in the catalogue\n";
                return ExitFailed;
            }
        }
        if (SearchArgument) {
            // The search command's engine and order; a malformed expression
            // writes nothing, as it lists nothing there.
            if (SearchTracks(*context.Catalogue, context.ToStored(*SearchArgument), Found) < 0) {
                context.Err << "Error: could not parse search string\n";
                return ExitFailed;
            }
            Options.Tracks = [this](const TSlotSink& sink) {
                for (const TSearchResult& result : Found.Results)
                    sink(*result.Artist, *result.Disc, result.Track);
            };
        }
        const bool toOutput = context.IsStandardOutput(FileName);
        const bool toTerminal = toOutput && context.Environment.OutputIsTerminal;
        Options.Text = [&context, toTerminal](std::string_view stored, std::string& out) {
            context.AppendShown(stored, toTerminal, out);
        };
        Options.TextInCodePage = context.Raw;
        if (toOutput) {
            // A failure of standard output itself the caller reports.
            std::error_code error;
            if (!WriteExport(*context.Catalogue, Options, context.Out, error) && context.Out.good()) {
                context.Err << "tunefolio-cli: could not write the export: " << error.message() << '\n';
                return ExitFailed;
            }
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
    std::optional<std::string> SearchArgument;
    TFoundTracks Found;
    std::string Artist;
};

} // namespace

extern const TCommandEntry ExportCommand = {
    .Name = "export",
    .Synopsis = "export [--format FORMAT] [--bom] [--artist NAME | --search EXPRESSION] [FILE]",
    .Help = "write one record per track slot (csv, the default, tsv,\n"
            "json, jsonl, or xlsx, a spreadsheet workbook, never to a\n"
            "terminal): artist, title, disc, single, live, track,\n"
            "name, section, note; or, lossless, one object per\n"
            "section of the file with all its keys (discs-json,\n"
            "discs-jsonl); --search: only the tracks (the discs)\n"
            "that search EXPRESSION finds, in its order; --bom:\n"
            "csv or tsv begins with UTF-8's byte order mark",
    .Options = Options,
    .MaxOperands = 1,
    .Make = [] { return std::unique_ptr<TCliCommand>(new TExport); },
};
