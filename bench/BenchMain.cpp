// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-bench [--runs N] [--peer SCRIPT] [--peer-runs N] [--viewer PROBE] [--work DIR] FILE...
// tunefolio-bench --load-only FILE
//
// First every load run (each in a fresh process, the files in turn); then
// for each file the figures measured on one loaded catalogue, the viewer
// probe's and the peer script's. Prints one Markdown table; exits 1 when a
// figure could not be measured, 2 on a usage error.
#include "bench/BenchTable.h"
#include "bench/CatalogueFigures.h"
#include "bench/LoadProbe.h"
#include "bench/Measure.h"
#include "bench/PeerRun.h"
#include "bench/ViewerRun.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct TOptions {
    int Runs = 5;
    int PeerRuns = 3;
    std::string Peer;
    std::string Viewer;
    std::string Display; // an X server to show the viewer on as well
    std::filesystem::path Work = std::filesystem::temp_directory_path();
    std::vector<std::string> Files;
};

constexpr const char* Usage = "usage: tunefolio-bench [--runs N] [--peer SCRIPT] [--peer-runs N] [--viewer "
                              "PROBE [--display X-DISPLAY]] [--work DIR] FILE...\n"
                              "       tunefolio-bench --load-only FILE\n";

bool ParseCount(const std::string& text, int& count) {
    try {
        std::size_t used = 0;
        count = std::stoi(text, &used);
        return used == text.size() && count > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseOptions(const std::vector<std::string>& args, TOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--runs" && hasValue) {
            if (!ParseCount(args[++i], options.Runs)) return false;
        } else if (arg == "--peer-runs" && hasValue) {
            if (!ParseCount(args[++i], options.PeerRuns)) return false;
        } else if (arg == "--peer" && hasValue) {
            options.Peer = args[++i];
        } else if (arg == "--viewer" && hasValue) {
            options.Viewer = args[++i];
        } else if (arg == "--display" && hasValue) {
            options.Display = args[++i];
        } else if (arg == "--work" && hasValue) {
            options.Work = args[++i];
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            options.Files.push_back(arg);
        }
    }
    return !options.Files.empty();
}

std::string SelfPath(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(argv0) : self.string();
}

double Above(std::uint64_t value, std::uint64_t base) {
    return value > base ? static_cast<double>(value - base) : 0.0;
}

std::string TimesOfFile(double value) {
    return FormatFixed(value, 2) + " × file";
}

std::string Megabytes(double bytes) {
    return FormatFixed(bytes / 1e6, 1) + " MB";
}

// "ours/peer 0.012 (83× faster)"
std::string Ratio(double ours, double peer) {
    if (ours <= 0 || peer <= 0) return {};
    return "ours/peer " + FormatFixed(ours / peer, 4) + " (" + FormatFixed(peer / ours, 0) + "× faster)";
}

class TBench {
  public:
    TBench(TOptions options, std::string self) : Options(std::move(options)), Self(std::move(self)) {}

    // Every load run of every file first, the files in turn within each run,
    // so that a machine that speeds up or slows down meanwhile moves all
    // sizes alike and the growth from one size to the next stays fair.
    void ProbeLoads() {
        for (int run = 0; run < Options.Runs; ++run)
            for (const std::string& path : Options.Files)
                if (const auto sample = ProbeLoad(Self, path)) LoadRuns[path].push_back(*sample);
    }

    void MeasureFile(const std::string& path) {
        const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
        const std::vector<TLoadSample>& samples = LoadRuns[path];
        if (samples.size() != static_cast<std::size_t>(Options.Runs)) {
            Table.Missing(0, "load", path + ": a load run failed");
            return;
        }
        std::vector<double> seconds, peaks, afters;
        for (const TLoadSample& sample : samples) {
            seconds.push_back(sample.Seconds);
            peaks.push_back(Above(sample.PeakResident, sample.BeforeResident));
            afters.push_back(Above(sample.AfterResident, sample.BeforeResident));
        }
        const TLoadSample& last = samples.back();
        const std::int64_t discs = last.Discs;
        const double load = Median(seconds);
        LoadSeconds[discs] = seconds;
        Table.Add(discs, "load", FormatSeconds(load),
                  FormatFixed(fileBytes / 1e6 / load, 0) + " MB/s; " + Megabytes(fileBytes) + ", " +
                      FormatCount(last.Tracks) + " tracks, " + FormatCount(last.Artists) + " artists");
        Table.Add(discs, "peak memory during load", TimesOfFile(Median(peaks) / fileBytes),
                  Megabytes(Median(peaks)) + " above the " +
                      Megabytes(static_cast<double>(last.BeforeResident)) + " resident before");
        Table.Add(discs, "resident after load", TimesOfFile(Median(afters) / fileBytes),
                  Megabytes(Median(afters)));

        TSilentProgress silent;
        const FOLIODB catalogue(silent, [&path] { return TIni::FromPath(path); });
        const TCatalogueTimes ours = AddCatalogueFigures(Table, catalogue, Options.Runs, Options.Work);
        MeasureViewer(path, discs);
        MeasurePeer(path, discs, load, ours);
    }

    // The load's growth from each collection to one of twice its size: the
    // median of the ratios of the runs made side by side.
    void AddGrowth() {
        for (const auto& [discs, seconds] : LoadSeconds) {
            const auto twice = LoadSeconds.find(discs * 2);
            if (twice == LoadSeconds.end()) continue;
            std::vector<double> ratios;
            for (std::size_t run = 0; run < seconds.size() && run < twice->second.size(); ++run)
                if (seconds[run] > 0) ratios.push_back(twice->second[run] / seconds[run]);
            Table.Add(twice->first, "load growth from " + FormatCount(discs) + " discs",
                      FormatFixed(Median(ratios), 2) + " ×", "twice the discs; median of the runs' ratios");
        }
    }

    int Finish() {
        Table.Print(std::cout);
        return Table.Complete() ? 0 : 1;
    }

  private:
    void MeasureViewer(const std::string& path, std::int64_t discs) {
        if (Options.Viewer.empty()) return;
        std::vector<double> shown, shownOnX, ratios, clicks;
        long long tracks = 0;
        for (int run = 0; run < Options.Runs; ++run) {
            const auto sample = RunViewer(Options.Viewer, path, ClicksPerRun, {});
            if (!sample) {
                Table.Missing(discs, "viewer", "the viewer probe failed");
                return;
            }
            shown.push_back(sample->ShownSeconds);
            clicks.insert(clicks.end(), sample->ClickSeconds.begin(), sample->ClickSeconds.end());
            tracks = sample->ArtistTracks;
            if (Options.Display.empty()) continue;
            // Side by side with the offscreen run, so both see the same machine.
            const auto onX = RunViewer(Options.Viewer, path, ClicksPerRun, Options.Display);
            if (!onX) {
                Table.Missing(discs, "viewer on X", "the viewer probe failed on " + Options.Display);
                return;
            }
            shownOnX.push_back(onX->ShownSeconds);
            ratios.push_back(onX->ShownSeconds / sample->ShownSeconds);
        }
        Table.Add(discs, "viewer: start to window shown, tree filled", FormatSeconds(Median(shown)),
                  "offscreen platform");
        if (!shownOnX.empty())
            Table.Add(discs, "viewer on an X server: start to window shown", FormatSeconds(Median(shownOnX)),
                      "Xvfb; " + FormatFixed(Median(ratios), 2) + " × offscreen, median of the runs' ratios");
        Table.Add(discs, "viewer: click on the largest artist in ListBox1", FormatSeconds(Median(clicks)),
                  FormatCount(tracks) + " tracks listed");
    }

    void MeasurePeer(const std::string& path, std::int64_t discs, double ourLoad,
                     const TCatalogueTimes& ours) {
        if (Options.Peer.empty()) return;
        const std::string report = (Options.Work / "peer-report.html").string();
        std::vector<double> loads, searches, reports;
        long long matches = 0;
        for (int run = 0; run < Options.PeerRuns; ++run) {
            const auto sample = RunPeer(Options.Peer, path, OneWordSearch, report);
            if (!sample) {
                Table.Missing(discs, "peer", "the peer script failed");
                return;
            }
            loads.push_back(sample->LoadSeconds);
            searches.push_back(sample->SearchSeconds);
            reports.push_back(sample->ReportSeconds);
            matches = sample->SearchMatches;
        }
        std::filesystem::remove(report);
        Table.Add(discs, "peer load", FormatSeconds(Median(loads)), Ratio(ourLoad, Median(loads)));
        Table.Add(discs, "peer search " + std::string(OneWordSearch), FormatSeconds(Median(searches)),
                  FormatCount(matches) + " matches; " + Ratio(ours.OneWordSearch, Median(searches)));
        Table.Add(discs, "peer report, all artists", FormatSeconds(Median(reports)),
                  Ratio(ours.AllArtistsReport, Median(reports)));
    }

    static constexpr int ClicksPerRun = 5;
    TOptions Options;
    std::string Self;
    TBenchTable Table;
    std::map<std::string, std::vector<TLoadSample>> LoadRuns; // by file, in run order
    std::map<std::int64_t, std::vector<double>> LoadSeconds;  // by disc count, in run order
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--load-only") return RunLoadProbe(args[1]);
    TOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << Usage;
        return 2;
    }
    TBench bench(options, SelfPath(argv[0]));
    bench.ProbeLoads();
    for (const std::string& file : options.Files)
        bench.MeasureFile(file);
    bench.AddGrowth();
    return bench.Finish();
}
