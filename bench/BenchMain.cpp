// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-bench [--runs N] [--peer SCRIPT] [--peer-runs N] [--viewer PROBE] [--work DIR]
//                 [--big-artists FILE]... [--no-hostile] [--loads-only | --viewer-only]
//                 [--codepage-corpus DIR] FILE...
// tunefolio-bench --load-only FILE [THREADS]
// tunefolio-bench --floor-only read|mapped FILE
//
// First every load run (each in a fresh process, the files in turn); then
// for each file the figures measured on one loaded catalogue, the viewer
// probe's and the peer script's; for each --big-artists file (a label's
// archive: a few artists with hundreds of thousands of tracks) only the
// viewer's clicks on its largest artist. --loads-only keeps the load,
// floor, memory and growth rows; --viewer-only the viewer's. Prints one Markdown table; exits 1 when a
// figure could not be measured, 2 on a usage error.
#include "bench/BenchTable.h"
#include "bench/CatalogueFigures.h"
#include "bench/CodePageCorpus.h"
#include "bench/ExportProbe.h"
#include "bench/FloorProbe.h"
#include "bench/LoadProbe.h"
#include "bench/Measure.h"
#include "bench/PeerRun.h"
#include "bench/SearchProbe.h"
#include "bench/ViewerRun.h"
#include "platform/FileCodePage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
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
    std::vector<std::string> BigArtistFiles;
    bool NoHostile = false;
    bool LoadsOnly = false;     // the load, floor, memory and growth rows only
    bool ViewerOnly = false;    // the viewer's rows only
    std::string CodePageCorpus; // tools/gen-codepage-corpus's folder
};

// The thread counts measured beside all cores: a machine of two cores, a
// laptop of four, and one core alone.
constexpr unsigned FewerThreads[] = {1, 2, 4};

// "1 thread 2.10 × file, 2 threads 1.87 × file, ...", in thread order.
std::string Joined(const std::map<unsigned, std::string>& byThreads) {
    std::string text;
    for (const auto& [threads, figure] : byThreads)
        text += (text.empty() ? "" : ", ") + figure;
    return text;
}

std::string OnThreads(unsigned threads) {
    return std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

constexpr const char* Usage =
    "usage: tunefolio-bench [--runs N] [--peer SCRIPT] [--peer-runs N] [--viewer "
    "PROBE [--display X-DISPLAY]] [--work DIR] [--big-artists FILE]... "
    "[--no-hostile] [--loads-only | --viewer-only] [--codepage-corpus DIR] FILE...\n"
    "       tunefolio-bench --load-only FILE [THREADS]\n"
    "       tunefolio-bench --floor-only read|mapped FILE\n"
    "       tunefolio-bench --search-only FILE THREADS WORD RUNS\n"
    "       tunefolio-bench --export-only FILE FORMAT RUNS [WORK-DIR]\n";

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
        if (arg == "--no-hostile") {
            options.NoHostile = true;
        } else if (arg == "--loads-only") {
            options.LoadsOnly = true;
        } else if (arg == "--viewer-only") {
            options.ViewerOnly = true;
        } else if (arg == "--runs" && hasValue) {
            if (!ParseCount(args[++i], options.Runs)) return false;
        } else if (arg == "--peer-runs" && hasValue) {
            if (!ParseCount(args[++i], options.PeerRuns)) return false;
        } else if (arg == "--peer" && hasValue) {
            options.Peer = args[++i];
        } else if (arg == "--viewer" && hasValue) {
            options.Viewer = args[++i];
        } else if (arg == "--display" && hasValue) {
            options.Display = args[++i];
        } else if (arg == "--big-artists" && hasValue) {
            options.BigArtistFiles.push_back(args[++i]);
        } else if (arg == "--codepage-corpus" && hasValue) {
            options.CodePageCorpus = args[++i];
        } else if (arg == "--work" && hasValue) {
            options.Work = args[++i];
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            options.Files.push_back(arg);
        }
    }
    return !options.Files.empty() || !options.BigArtistFiles.empty() || !options.CodePageCorpus.empty();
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
        std::vector<std::string> paths = Options.Files;
        paths.insert(paths.end(), Options.BigArtistFiles.begin(), Options.BigArtistFiles.end());
        for (int run = 0; run < Options.Runs; ++run)
            for (const std::string& path : paths) {
                if (const auto sample = ProbeLoad(Self, path)) LoadRuns[path].push_back(*sample);
                for (const unsigned threads : FewerThreads)
                    if (const auto sample = ProbeLoad(Self, path, threads))
                        ThreadRuns[{path, threads}].push_back(*sample);
                for (const TFloorKind kind : {TFloorKind::kRead, TFloorKind::kMapped})
                    if (const auto seconds = ProbeFloor(Self, kind, path))
                        FloorRuns[{path, kind}].push_back(*seconds);
            }
    }

    // Every row of one collection; a label's archive (`archive`) has its
    // rows named as such, and its own growth.
    void MeasureFile(const std::string& path, bool archive = false) {
        struct TPrefixed {
            TBenchTable& Table;
            ~TPrefixed() { Table.SetPrefix({}); }
        } prefixed{Table};
        if (archive) Table.SetPrefix("label's archive: ");
        const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
        const std::vector<TLoadSample>& samples = LoadRuns[path];
        if (samples.size() != static_cast<std::size_t>(Options.Runs)) {
            Table.Missing(0, "load", path + ": a load run failed");
            return;
        }
        // The whole process's figures (VmHWM, VmRSS): what the user's machine gives up.
        std::vector<double> seconds, peaks, afters;
        for (const TLoadSample& sample : samples) {
            seconds.push_back(sample.Seconds);
            peaks.push_back(static_cast<double>(sample.PeakResident));
            afters.push_back(static_cast<double>(sample.AfterResident));
        }
        const TLoadSample& last = samples.back();
        const std::int64_t discs = last.Discs;
        const double load = Median(seconds);
        TSilentProgress silent;
        const FOLIODB catalogue(silent, [&path] { return TIni::FromPath(path); });
        // A UTF-8 collection is measured beside the Windows-1252 one of its
        // size: its load and searches, and their ratios to that one's.
        const bool utf8 = catalogue.CodePage().Number() == 65001;
        const auto name = [&](const std::string& figure) { return FigureName(catalogue, figure); };
        (archive ? ArchiveLoadSeconds : utf8 ? Utf8LoadSeconds : LoadSeconds)[discs] = seconds;
        if (!utf8)
            for (const unsigned threads : FewerThreads)
                for (const TLoadSample& sample : ThreadRuns[{path, threads}])
                    (archive ? ArchiveThreadLoadSeconds : ThreadLoadSeconds)[{discs, threads}].push_back(
                        sample.Seconds);
        Table.Add(discs, name("load"), FormatSeconds(load),
                  FormatFixed(fileBytes / 1e6 / load, 0) + " MB/s; " + Megabytes(fileBytes) + ", " +
                      FormatCount(last.Tracks) + " tracks, " + FormatCount(last.Artists) + " artists");
        {
            // The code page found from the text, as the load finds it (its
            // tables are built once a process, within the load rows above).
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const double decide = MedianSeconds(std::max(Options.Runs, 5), [&] {
                const platform::TFileText text = platform::DecideFileText(bytes, platform::AutoCodePage);
                if (text.CodePage == nullptr) std::abort();
            });
            Table.Add(discs, name("code page decided from the file"), FormatSeconds(decide),
                      FormatFixed(100.0 * decide / load, 1) + " % of the load");
        }
        const double readFloor = Median(FloorRuns[{path, TFloorKind::kRead}]);
        const double mappedFloor = Median(FloorRuns[{path, TFloorKind::kMapped}]);
        std::map<unsigned, std::string> peakOn, afterOn; // by threads, for the memory rows
        for (const unsigned threads : FewerThreads) {
            std::vector<double> alone, threadPeaks, threadAfters;
            for (const TLoadSample& sample : ThreadRuns[{path, threads}]) {
                alone.push_back(sample.Seconds);
                threadPeaks.push_back(static_cast<double>(sample.PeakResident));
                threadAfters.push_back(static_cast<double>(sample.AfterResident));
            }
            const std::string on = OnThreads(threads);
            Table.Add(discs, name("load on ") + on, FormatSeconds(Median(alone)),
                      FormatFixed(Median(alone) / load, 2) + " × the load on all " +
                          std::to_string(std::thread::hardware_concurrency()) + " cores; " +
                          FormatFixed(Median(alone) / mappedFloor, 2) + " × the mapped floor");
            peakOn[threads] = on + " " + TimesOfFile(Median(threadPeaks) / fileBytes);
            afterOn[threads] = on + " " + TimesOfFile(Median(threadAfters) / fileBytes);
        }
        Table.Add(discs, name("floor: read, lines and key=value by memchr"), FormatSeconds(readFloor),
                  "load " + FormatFixed(load / readFloor, 2) + " × this");
        Table.Add(discs, name("floor: the same over the mapped file"), FormatSeconds(mappedFloor),
                  "load " + FormatFixed(load / mappedFloor, 2) + " × this");
        if (!utf8 && !archive) BytesOf[discs] = fileBytes;
        Table.Add(
            discs, name("peak memory during load (whole process)"), TimesOfFile(Median(peaks) / fileBytes),
            Megabytes(Median(peaks)) + ", of which " + Megabytes(static_cast<double>(last.BeforeResident)) +
                " resident before; " + Joined(peakOn));
        Table.Add(discs, name("resident after load (whole process)"), TimesOfFile(Median(afters) / fileBytes),
                  Megabytes(Median(afters)) + "; " + Joined(afterOn));

        if (Options.LoadsOnly) return;
        const TCatalogueTimes ours = AddCatalogueFigures(Table, catalogue, Options.Runs, Options.Work);
        if (!archive) (utf8 ? Utf8Search : AnsiSearch)[discs] = ours.OneWordSearch;
        if (utf8) return;
        MeasureViewer(path, discs);
        MeasurePeer(path, discs, load, ours);
    }

    // Clicks on the largest artist of a label's archive: the first at once
    // after the window is shown (it may wait for the track list sorted
    // ahead), and clicks a second later, as a user would make them; on all
    // cores, and on 1, 2 and 4 threads in the detail.
    void MeasureBigArtists(const std::string& path) {
        if (Options.Viewer.empty()) return;
        const auto loaded = ProbeLoad(Self, path);
        if (!loaded) {
            Table.Missing(0, "viewer on a label's archive", path + ": the load failed");
            return;
        }
        const struct {
            const char* What;
            double Pause;
        } kinds[] = {{"first click, at once after the window is shown", 0},
                     {"clicks a second after the window is shown", 1}};
        for (const auto& kind : kinds) {
            std::map<unsigned, double> median;
            long long tracks = 0;
            std::vector<double> shown, overLoad, laidOut;
            std::vector<unsigned> counts{0};
            counts.insert(counts.end(), std::begin(FewerThreads), std::end(FewerThreads));
            for (const unsigned threads : counts) {
                std::vector<double> clicks;
                std::vector<double> loads;
                for (int run = 0; run < Options.Runs; ++run) {
                    const auto load = threads == 0 ? ProbeLoad(Self, path) : loaded;
                    loads.push_back(load ? load->Seconds : loaded->Seconds);
                    const auto sample =
                        RunViewer(Options.Viewer, path, ClicksPerRun, {}, kind.Pause, threads);
                    if (!sample) {
                        Table.Missing(loaded->Discs, "viewer on a label's archive",
                                      "the viewer probe failed");
                        return;
                    }
                    const std::size_t taken = kind.Pause == 0 ? 1 : sample->ClickSeconds.size();
                    clicks.insert(clicks.end(), sample->ClickSeconds.begin(),
                                  sample->ClickSeconds.begin() + static_cast<std::ptrdiff_t>(taken));
                    if (threads == 0) {
                        shown.push_back(sample->ShownSeconds);
                        overLoad.push_back(sample->ShownSeconds / loads[static_cast<std::size_t>(run)]);
                        laidOut.insert(
                            laidOut.end(), sample->LaidOutSeconds.begin(),
                            sample->LaidOutSeconds.begin() +
                                static_cast<std::ptrdiff_t>(std::min(taken, sample->LaidOutSeconds.size())));
                    }
                    tracks = sample->ArtistTracks;
                }
                median[threads] = Median(clicks);
            }
            std::string detail = FormatCount(tracks) + " tracks listed";
            for (const unsigned threads : FewerThreads)
                detail += (threads == FewerThreads[0] ? "; " : ", ") + OnThreads(threads) + " " +
                          FormatSeconds(median[threads]);
            detail += LaidOutDetail(laidOut);
            if (kind.Pause == 0)
                detail += "; window shown after " + FormatSeconds(Median(shown)) + ", " +
                          FormatFixed(Median(overLoad), 2) + " × the load alone";
            Table.Add(loaded->Discs, "viewer, a label's archive: " + std::string(kind.What),
                      FormatSeconds(median[0]), detail);
        }
    }

    // The load's growth from each collection to one of twice its size: the
    // median of the ratios of the runs made side by side.
    void AddGrowth() {
        AddGrowth(LoadSeconds, ThreadLoadSeconds, "");
        AddGrowth(ArchiveLoadSeconds, ArchiveThreadLoadSeconds, "label's archive: ");
    }

    using TSecondsByDiscs = std::map<std::int64_t, std::vector<double>>;
    using TSecondsByThreads = std::map<std::pair<std::int64_t, unsigned>, std::vector<double>>;
    void AddGrowth(const TSecondsByDiscs& loadSeconds, TSecondsByThreads& threadSeconds,
                   const std::string& prefix) {
        for (const auto& [discs, seconds] : loadSeconds)
            for (const int times : {2, 10}) {
                const auto more = loadSeconds.find(discs * times);
                if (more == loadSeconds.end()) continue;
                const auto growth = [](const std::vector<double>& less, const std::vector<double>& larger) {
                    std::vector<double> ratios;
                    for (std::size_t run = 0; run < less.size() && run < larger.size(); ++run)
                        if (less[run] > 0) ratios.push_back(larger[run] / less[run]);
                    return Median(ratios);
                };
                std::string detail = std::to_string(times) + " times the discs; median of the runs' ratios";
                for (const unsigned threads : FewerThreads)
                    detail += "; " + OnThreads(threads) + " " +
                              FormatFixed(growth(threadSeconds[{discs, threads}],
                                                 threadSeconds[{more->first, threads}]),
                                          2) +
                              " ×";
                Table.Add(more->first, prefix + "load growth from " + FormatCount(discs) + " discs",
                          FormatFixed(growth(seconds, more->second), 2) + " ×", detail);
            }
    }

    // Hostile shapes, written here: what each costs against the file.
    void MeasureCodePages(const std::string& folder) {
        if (!MeasureCodePageCorpus(folder, Table))
            Table.Missing(0, "code page found from the text",
                          "no database of tools/gen-codepage-corpus in " + folder);
    }

    void MeasureHostile() {
        struct TShape {
            const char* What;
            std::string Name;
            std::function<void(std::ostream&)> Write;
        };
        const auto headers = [](std::size_t count) {
            return [count](std::ostream& out) {
                out << "[a]\r\nnumtracks=999\r\n";
                for (std::size_t i = 0; i < count; ++i)
                    out << "[a]\r\n";
            };
        };
        const TShape shapes[] = {
            {"1 MB of [a] after numtracks=999", "hostile-headers-1mb.ini", headers(200'000)},
            {"1,000,000 [a] after numtracks=999", "hostile-headers-1m.ini", headers(1'000'000)},
            {"1,000,000 distinct headers [1], [2], ... and nothing else", "hostile-distinct-1m.ini",
             [](std::ostream& out) {
                 for (int i = 0; i < 1'000'000; ++i)
                     out << '[' << i << "]\r\n";
             }},
            {"one section of 10,000,000 lines", "hostile-section-10m.ini",
             [](std::ostream& out) {
                 out << "[big]\r\nartist=Big\r\nnumtracks=999\r\n";
                 for (int i = 0; i < 10'000'000; ++i)
                     out << i << "=Track " << i % 1000 << "\r\n";
             }},
        };
        for (const TShape& shape : shapes) {
            const std::string path = (Options.Work / shape.Name).string();
            {
                std::ofstream out(path, std::ios::binary);
                shape.Write(out);
            }
            const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
            std::vector<double> seconds, peaks;
            std::int64_t discs = 0;
            for (int run = 0; run < Options.Runs; ++run)
                if (const auto sample = ProbeLoad(Self, path)) {
                    discs = sample->Discs;
                    seconds.push_back(sample->Seconds);
                    peaks.push_back(Above(sample->PeakResident, sample->BeforeResident));
                }
            std::filesystem::remove(path);
            if (seconds.size() != static_cast<std::size_t>(Options.Runs)) {
                Table.Missing(0, shape.What, "a load run failed");
                continue;
            }
            const double load = Median(seconds);
            std::string detail = Megabytes(fileBytes) + ", loaded in " + FormatSeconds(load);
            // Against a normal collection's load per byte, the largest measured.
            if (!BytesOf.empty()) {
                const auto& [normalDiscs, bytes] = *BytesOf.rbegin();
                const double normal = Median(LoadSeconds[normalDiscs]) / bytes;
                detail += ", " + FormatFixed(load / fileBytes / normal, 2) + " × the time per byte of " +
                          FormatCount(normalDiscs) + " discs";
            }
            // Above the process's start: the shapes are small beside it.
            Table.Add(discs, "peak memory above the start: " + std::string(shape.What),
                      TimesOfFile(Median(peaks) / fileBytes), detail);
        }
    }

    // The UTF-8 collections against the Windows-1252 ones of their size:
    // the load as the median of the ratios of runs made side by side.
    void AddUtf8Ratios() {
        for (const auto& [discs, seconds] : Utf8LoadSeconds) {
            const auto ansi = LoadSeconds.find(discs);
            if (ansi == LoadSeconds.end()) continue;
            std::vector<double> ratios;
            for (std::size_t run = 0; run < seconds.size() && run < ansi->second.size(); ++run)
                if (ansi->second[run] > 0) ratios.push_back(seconds[run] / ansi->second[run]);
            Table.Add(discs, "UTF-8 load over Windows-1252 load", FormatFixed(Median(ratios), 2) + " ×",
                      "the same collection written in UTF-8; median of the runs' ratios");
            if (AnsiSearch[discs] > 0)
                Table.Add(discs, "UTF-8 search " + std::string(OneWordSearch) + " over Windows-1252",
                          FormatFixed(Utf8Search[discs] / AnsiSearch[discs], 2) + " ×", "medians");
        }
    }

    // The viewer's rows of a collection alone.
    void MeasureViewerOnly(const std::string& path) {
        if (const auto loaded = ProbeLoad(Self, path)) {
            MeasureViewer(path, loaded->Discs);
        } else {
            Table.Missing(0, "viewer", path + ": the load failed");
        }
    }

    int Finish() {
        Table.Print(std::cout);
        return Table.Complete() ? 0 : 1;
    }

  private:
    void MeasureViewer(const std::string& path, std::int64_t discs) {
        if (Options.Viewer.empty()) return;
        std::vector<double> shown, shownOnX, ratios, overLoad, onXOverLoad, clicks, laidOut;
        long long tracks = 0;
        for (int run = 0; run < Options.Runs; ++run) {
            // The load alone right before, in a process of its own, so that
            // the window's time over it is taken on the same machine.
            const auto load = ProbeLoad(Self, path);
            const auto sample = RunViewer(Options.Viewer, path, ClicksPerRun, {});
            if (!sample || !load) {
                Table.Missing(discs, "viewer", "the viewer probe failed");
                return;
            }
            shown.push_back(sample->ShownSeconds);
            overLoad.push_back(sample->ShownSeconds / load->Seconds);
            clicks.insert(clicks.end(), sample->ClickSeconds.begin(), sample->ClickSeconds.end());
            laidOut.insert(laidOut.end(), sample->LaidOutSeconds.begin(), sample->LaidOutSeconds.end());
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
            onXOverLoad.push_back(onX->ShownSeconds / load->Seconds);
        }
        Table.Add(discs, "viewer: start to window shown, tree filled", FormatSeconds(Median(shown)),
                  "offscreen platform; " + FormatFixed(Median(overLoad), 2) +
                      " × the load alone, median of the runs' ratios");
        if (!shownOnX.empty())
            Table.Add(discs, "viewer on an X server: start to window shown", FormatSeconds(Median(shownOnX)),
                      "Xvfb; " + FormatFixed(Median(ratios), 2) + " × offscreen, " +
                          FormatFixed(Median(onXOverLoad), 2) +
                          " × the load alone, medians of the runs' ratios");
        Table.Add(discs, "viewer: click on the largest artist in ListBox1", FormatSeconds(Median(clicks)),
                  FormatCount(tracks) + " tracks listed" + LaidOutDetail(laidOut));
    }

    // How long the whole list took to be laid out, where the probe said.
    static std::string LaidOutDetail(const std::vector<double>& laidOut) {
        return laidOut.empty() ? std::string() : "; laid out whole after " + FormatSeconds(Median(laidOut));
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
    std::map<std::int64_t, std::vector<double>> Utf8LoadSeconds;
    std::map<std::int64_t, double> AnsiSearch, Utf8Search; // the one-word search
    std::map<std::pair<std::string, unsigned>, std::vector<TLoadSample>> ThreadRuns;
    std::map<std::pair<std::int64_t, unsigned>, std::vector<double>> ThreadLoadSeconds; // by discs, threads
    TSecondsByDiscs ArchiveLoadSeconds; // the same of the labels' archives
    TSecondsByThreads ArchiveThreadLoadSeconds;
    std::map<std::pair<std::string, TFloorKind>, std::vector<double>> FloorRuns;
    std::map<std::int64_t, double> BytesOf; // file size by disc count
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "--load-only")
        return RunLoadProbe(args[1], args.size() == 3 ? static_cast<unsigned>(std::stoul(args[2])) : 0);
    if (args.size() == 5 && args[0] == "--search-only")
        return RunSearchProbe(args[1], static_cast<unsigned>(std::stoul(args[2])), args[3],
                              std::stoi(args[4]));
    if ((args.size() == 4 || args.size() == 5) && args[0] == "--export-only")
        return RunExportProbe(args[1], args[2], std::stoi(args[3]),
                              args.size() == 5 ? std::filesystem::path(args[4])
                                               : std::filesystem::temp_directory_path());
    if (args.size() == 3 && args[0] == "--floor-only" && (args[1] == "read" || args[1] == "mapped"))
        return RunFloorProbe(args[1] == "mapped" ? TFloorKind::kMapped : TFloorKind::kRead, args[2]);
    TOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << Usage;
        return 2;
    }
    TBench bench(options, SelfPath(argv[0]));
    if (options.ViewerOnly) {
        for (const std::string& file : options.Files)
            bench.MeasureViewerOnly(file);
        for (const std::string& file : options.BigArtistFiles)
            bench.MeasureBigArtists(file);
        return bench.Finish();
    }
    bench.ProbeLoads();
    for (const std::string& file : options.Files)
        bench.MeasureFile(file);
    for (const std::string& file : options.BigArtistFiles) {
        bench.MeasureFile(file, true);
        bench.MeasureBigArtists(file);
    }
    bench.AddGrowth();
    bench.AddUtf8Ratios();
    if (!options.NoHostile && !options.Files.empty()) bench.MeasureHostile();
    if (!options.CodePageCorpus.empty()) bench.MeasureCodePages(options.CodePageCorpus);
    return bench.Finish();
}
