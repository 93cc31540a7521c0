// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "db/CatalogueStats.h"
#include "report/JsonString.h"

#include <charconv>
#include <ostream>
#include <string>
#include <utility>

namespace {

constexpr TOptionEntry Options[] = {{"--top", "N"}, {"--json", ""}};
constexpr std::size_t DefaultTop = 10;

// stats [--top N] [--json]
class TStats final : public TCliCommand {
  public:
    int Prepare(TCliContext& context, const TParsedArgs& args) override {
        if (const std::string* top = args.Option("--top")) {
            const char* const end = top->data() + top->size();
            const auto [stop, error] = std::from_chars(top->data(), end, Top);
            if (top->empty() || error != std::errc() || stop != end)
                return context.Usage("--top: \"" + ShownArgument(*top) + "\" is not a number from 0");
        }
        Json = args.Option("--json") != nullptr;
        if (Json && context.Raw)
            return context.Usage("--raw cannot be used with --json, which is UTF-8 by definition");
        return ExitOk;
    }

    int Run(TCliContext& context) override {
        const TCatalogueStats stats = CatalogueStats(*context.Catalogue, Top);
        if (Json)
            WriteJson(context, stats);
        else
            WriteText(context, stats);
        return ExitOk;
    }

  private:
    static void WriteText(const TCliContext& context, const TCatalogueStats& stats) {
        std::ostream& out = context.Out;
        out << "Discs: " << stats.Discs << "\nTracks: " << stats.Tracks << "\nArtists: " << stats.Artists
            << "\nSingles: " << stats.Singles << "\nLive discs: " << stats.Live
            << "\nDiscs without a title: " << stats.WithoutTitle
            << "\nDiscs without an artist: " << stats.WithoutArtist << "\nRepeated IDs: " << stats.RepeatedIds
            << "\nEmpty track names: " << stats.EmptyTrackNames << '\n';
        const auto artists = [&](const char* heading, const auto& figures) {
            if (figures.empty()) return;
            out << '\n' << heading << '\n';
            for (const auto& figure : figures)
                out << "  " << figure.Count << "  " << context.Show(figure.Artist->Name) << '\n';
        };
        artists("Artists with the most discs:", stats.MostDiscs);
        artists("Artists with the most tracks:", stats.MostTracks);
        if (stats.LongestDiscs.empty()) return;
        out << "\nLongest discs:\n";
        for (const auto& figure : stats.LongestDiscs)
            out << "  " << figure.Tracks << "  " << context.Show(figure.Artist->Name) << ": "
                << context.Show(figure.Disc->Title()) << " [" << context.Show(figure.Disc->Section())
                << "]\n";
    }

    // One object, indented by two blanks a level.
    static void WriteJson(const TCliContext& context, const TCatalogueStats& stats) {
        TJsonString json;
        std::string out = "{\n";
        // Names as the exports' JSON holds them: on a terminal, a C1 control,
        // which JSON leaves as it is, is shown as \xHH.
        const auto text = [&](std::string_view stored) {
            std::string utf8;
            context.AppendShown(stored, context.Environment.OutputIsTerminal, utf8);
            json.Append(utf8, out);
        };
        const std::pair<const char*, std::int64_t> counts[] = {
            {"discs", stats.Discs},
            {"tracks", stats.Tracks},
            {"artists", stats.Artists},
            {"singles", stats.Singles},
            {"live", stats.Live},
            {"without_title", stats.WithoutTitle},
            {"without_artist", stats.WithoutArtist},
            {"repeated_ids", stats.RepeatedIds},
            {"empty_track_names", stats.EmptyTrackNames},
        };
        for (const auto& [name, count] : counts)
            out += std::string("  \"") + name + "\": " + std::to_string(count) + ",\n";
        // list := "[]" | "[" object ("," object)* "]", each object's members a line
        const auto list = [&](const char* name, const auto& figures, const auto& members, bool last) {
            out += std::string("  \"") + name + "\": [";
            for (std::size_t i = 0; i < figures.size(); ++i) {
                out += i == 0 ? "\n    {\n" : ",\n    {\n";
                members(figures[i]);
                out += "\n    }";
            }
            out += figures.empty() ? "]" : "\n  ]";
            out += last ? "\n" : ",\n";
        };
        const auto member = [&](const char* name, bool first) {
            out += first ? "      \"" : ",\n      \"";
            out += name;
            out += "\": ";
        };
        const auto artist = [&](const char* count) {
            return [&, count](const TCatalogueStats::TArtistFigure& figure) {
                member("artist", true);
                text(figure.Artist->Name);
                member(count, false);
                out += std::to_string(figure.Count);
            };
        };
        list("most_discs", stats.MostDiscs, artist("discs"), false);
        list("most_tracks", stats.MostTracks, artist("tracks"), false);
        list(
            "longest_discs", stats.LongestDiscs,
            [&](const TCatalogueStats::TDiscFigure& figure) {
                member("artist", true);
                text(figure.Artist->Name);
                member("title", false);
                text(figure.Disc->Title());
                member("section", false);
                text(figure.Disc->Section());
                member("tracks", false);
                out += std::to_string(figure.Tracks);
            },
            true);
        out += "}\n";
        context.Out << out;
    }

    std::size_t Top = DefaultTop;
    bool Json = false;
};

} // namespace

extern const TCommandEntry StatsCommand = {
    .Name = "stats",
    .Synopsis = "stats [--top N] [--json]",
    .Help = "discs, tracks, artists, singles, live discs, discs\n"
            "without title or artist, repeated IDs, empty track\n"
            "names; the N (default 10) artists with the most discs\n"
            "and tracks and the longest discs; as text or JSON",
    .Options = Options,
    .Make = [] { return std::unique_ptr<TCliCommand>(new TStats); },
};
