// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/SearchFigures.h"
#include "platform/ThreadCount.h"
#include "search/SearchThreads.h"
#include "search/SearchTracks.h"

#include "bench/Measure.h"
#include "bench/ResultList.h"
#include "bench/SearchWorkload.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct TSearchRun {
    double Seconds = 0;
    double Ratio = 0;   // to the base, the median of the runs' ratios
    double Listing = 0; // when asked for: the median of the runs' listed less counted time
    std::int64_t Found = -1;
};

using TAction = std::function<void()>;

// The search timed `runs` times, each run right after a run of `base` when
// there is one, so that a machine that slows down meanwhile moves both alike.
// With `listing`, each run is followed by one that only counts the matches.
TSearchRun TimeSearch(const FOLIODB& catalogue, const std::string& expression, int runs, unsigned threads,
                      const TAction& base, bool listing) {
    TSearchRun run;
    std::vector<double> seconds, ratios, listings;
    for (int i = 0; i < runs; ++i) {
        const double before = base ? SecondsOf(base) : 0.0;
        TResultList list;
        seconds.push_back(
            SecondsOf([&] { run.Found = SearchTracksOn(catalogue, expression, list, threads); }));
        if (before > 0) ratios.push_back(seconds.back() / before);
        if (!listing) continue;
        TCountOnly count;
        listings.push_back(seconds.back() -
                           SecondsOf([&] { SearchTracksOn(catalogue, expression, count, threads); }));
    }
    run.Seconds = Median(seconds);
    run.Ratio = Median(ratios);
    run.Listing = Median(listings);
    return run;
}

// A listing's share can come out below zero where it is lost in the noise.
std::string ListingSeconds(double seconds) {
    // Appended, not concatenated: GCC 12 takes "-" + text for an overlapping copy.
    return seconds < 0 ? std::string("-").append(FormatSeconds(-seconds)) : FormatSeconds(seconds);
}

// The viewer's edit box takes this many characters.
constexpr std::size_t LongestExpression = 32767;

} // namespace

double AddSearchFigures(TBenchTable& table, const FOLIODB& catalogue, int runs) {
    const std::int64_t discs = catalogue.DiscCount;
    // A UTF-8 collection's rows stand beside those of the 1252 one of its size.
    const auto name = [&catalogue](const std::string& figure) { return FigureName(catalogue, figure); };
    const TLoweredSubjects subjects(catalogue);
    const std::string tracks = " of " + FormatCount(subjects.Count()) + " tracks";
    // Each search on one thread (the row's figure), then on two, four and all.
    std::vector<unsigned> threadCounts{1, 2, 4, platform::DefaultThreads()};
    std::sort(threadCounts.begin(), threadCounts.end());
    threadCounts.erase(std::unique(threadCounts.begin(), threadCounts.end()), threadCounts.end());

    std::int64_t floorFound = 0;
    const TAction floor = [&] { floorFound = subjects.CountHolding(OneWordSearch); };
    const double floorSeconds = MedianSeconds(runs, floor);
    table.Add(discs, name(std::string("search floor: memmem ") + OneWordSearch), FormatSeconds(floorSeconds),
              FormatCount(floorFound) + tracks + ", subjects lower-cased beforehand, 1 thread");

    // Adds the row of one expression, with its ratios to `base` if given,
    // and with `listing` the part of each time that keeping the matches takes.
    const auto row = [&](const std::string& rowName, const std::string& expression, const std::string& what,
                         const TAction& base, const std::string& baseName, bool listing = false) {
        const std::string figure = name(rowName);
        TSearchRun alone;
        std::string others;
        // "1.20 × floor, listing 12.0 ms", of what the row measures.
        const auto detail = [&](const TSearchRun& run) {
            std::string text = base ? FormatFixed(run.Ratio, 2) + " × " + baseName : "";
            if (listing) text += (text.empty() ? "" : ", ") + ("listing " + ListingSeconds(run.Listing));
            return text;
        };
        for (const unsigned threads : threadCounts) {
            const TSearchRun run = TimeSearch(catalogue, expression, runs, threads, base, listing);
            if (threads == 1) {
                alone = run;
                continue;
            }
            others += "; " + std::to_string(threads) + " threads " + FormatSeconds(run.Seconds);
            if (!detail(run).empty()) others += " (" + detail(run) + ")";
        }
        if (alone.Found < 0) {
            table.Missing(discs, figure, "not a valid expression");
            return alone;
        }
        table.Add(discs, figure, FormatSeconds(alone.Seconds),
                  what + FormatCount(alone.Found) + tracks +
                      (detail(alone).empty() ? "" : "; 1 thread " + detail(alone)) + others);
        return alone;
    };

    double oneWord = 0;
    for (const char* expression : {OneWordSearch, "(love | heart) !live", "\"lanterns night\""}) {
        const bool common = std::string_view(expression) == OneWordSearch;
        const TSearchRun run =
            row(std::string("search ") + expression, expression, "", floor, "floor", common);
        if (common) oneWord = run.Seconds;
    }

    // The term rows against the one-term search, on one thread.
    const std::vector<std::string> terms = CatalogueTerms(catalogue);
    const std::string oneTerm = AnyOf(terms, 1);
    TResultList scratch;
    const TAction single = [&] {
        scratch.Results.clear();
        SearchTracksOn(catalogue, oneTerm, scratch, 1);
    };
    for (const std::size_t count : {1, 10, 100, 1000}) {
        const std::string figure = "search " + FormatCount(static_cast<std::int64_t>(count)) +
                                   (count == 1 ? " term" : " terms") + " (a | b | ...)";
        if (terms.size() < count) {
            table.Missing(discs, name(figure),
                          "the catalogue has only " + std::to_string(terms.size()) + " terms");
            continue;
        }
        row(figure, AnyOf(terms, count), count == 1 ? "\"" + oneTerm + "\", " : "",
            count == 1 ? TAction() : single, "one term");
    }

    // The longest expression twice: of the most frequent terms, and of terms
    // spread from common to rare as in the rows above.
    for (const bool frequent : {true, false}) {
        std::size_t used = 0;
        const std::size_t stride = frequent ? 1 : terms.size() / 2100;
        const std::string longest = LongExpression(terms, LongestExpression, stride, used);
        row("search of " + FormatCount(static_cast<std::int64_t>(longest.size())) + " characters, " +
                (frequent ? "most frequent terms" : "terms common to rare"),
            longest, FormatCount(static_cast<std::int64_t>(used)) + " terms in groups (a | b | c) !d; ",
            single, "one term");
    }
    return oneWord;
}
