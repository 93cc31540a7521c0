// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "report/Export.h"

#include <optional>
#include <ostream>

namespace {

constexpr TOptionEntry Options[] = {{"--format", "format"}, {"--artist", "name"}, {"--bom", ""}};

// "csv, tsv, json, jsonl or xlsx"
std::string FormatNames() {
    std::string names;
    for (std::size_t i = 0; i < std::size(ExportFormats); ++i) {
        if (i > 0) names += i + 1 == std::size(ExportFormats) ? " or " : ", ";
        names += ExportFormats[i].Name;
    }
    return names;
}

// export [--format csv|tsv|json|jsonl|xlsx] [--bom] [--artist NAME] [FILE]
class TExport final : public TCliCommand {
  public:
    int Prepare(TCliContext& context, const TParsedArgs& args) override {
        if (!args.Operands.empty()) FileName = args.Operands[0];
        const TExportFormatName* format = &ExportFormats[0];
        if (const std::string* name = args.Option("--format")) {
            format = ExportFormatNamed(*name);
            if (format == nullptr)
                return context.Usage("unknown format " + *name + " (" + FormatNames() + ")");
        }
        Options.Format = format->Format;
        const bool text = Options.Format == TExportFormat::Csv || Options.Format == TExportFormat::Tsv;
        if (context.Raw && !text)
            return context.Usage("--raw cannot be used with --format " + std::string(format->Name) +
                                 ", which is UTF-8 by definition");
        // The mark tells a spreadsheet that CSV or TSV is UTF-8; JSON must not
        // begin with one, and a workbook says what it is by itself.
        Options.ByteOrderMark = args.Option("--bom") != nullptr;
        if (Options.ByteOrderMark && !text)
            return context.Usage("--bom is for --format csv or tsv, not " + std::string(format->Name));
        if (context.Raw && Options.ByteOrderMark)
            return context.Usage("--bom marks UTF-8, which --raw does not write");
        if (format->Binary && FileName == "-" && context.Environment.OutputIsTerminal)
            return context.Usage("an " + std::string(format->Name) +
                                 " workbook is not for a terminal: give a FILE or redirect standard output");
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
            // A failure of standard output itself the caller reports; the
            // workbook's work file can fail before.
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
    std::string Artist;
};

} // namespace

extern const TCommandEntry ExportCommand = {
    .Name = "export",
    .Synopsis = "export [--format csv|tsv|json|jsonl|xlsx] [--bom] [--artist NAME] [FILE]",
    .Help = "write one record per track slot (default csv): artist,\n"
            "title, disc, single, live, track, name, section, note;\n"
            "xlsx is a spreadsheet workbook, never to a terminal;\n"
            "--bom begins csv or tsv with UTF-8's byte order mark",
    .Options = Options,
    .MaxOperands = 1,
    .Make = [] { return std::unique_ptr<TCliCommand>(new TExport); },
};
