// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "db/CatalogueStats.h"
#include "report/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <ostream>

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
                << context.Show(figure.Disc->Title) << " [" << context.Show(figure.Disc->Section) << "]\n";
    }

    static void WriteJson(const TCliContext& context, const TCatalogueStats& stats) {
        const auto text = [&context](std::string_view stored) {
            std::string utf8;
            AppendUtf8Text(context.CodePage(), stored, utf8);
            return utf8;
        };
        nlohmann::ordered_json json = {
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
        const auto artists = [&](const char* key, const char* count, const auto& figures) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& figure : figures)
                list.push_back({{"artist", text(figure.Artist->Name)}, {count, figure.Count}});
            json[key] = std::move(list);
        };
        artists("most_discs", "discs", stats.MostDiscs);
        artists("most_tracks", "tracks", stats.MostTracks);
        nlohmann::ordered_json longest = nlohmann::ordered_json::array();
        for (const auto& figure : stats.LongestDiscs)
            longest.push_back({{"artist", text(figure.Artist->Name)},
                               {"title", text(figure.Disc->Title)},
                               {"section", text(figure.Disc->Section)},
                               {"tracks", figure.Tracks}});
        json["longest_discs"] = std::move(longest);
        context.Out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }

    std::size_t Top = DefaultTop;
    bool Json = false;
};

} // namespace

const TCommandEntry StatsCommand = {
    "stats", Options, 0, 0, {}, false, [] { return std::unique_ptr<TCliCommand>(new TStats); }};
