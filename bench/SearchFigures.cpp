// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/SearchFigures.h"
#include "search/SearchTracks.h"

#include "bench/Measure.h"
#include "bench/SearchWorkload.h"

#include <string>
#include <vector>

namespace {

// Keeps the matches as the viewer's result list does: by their place in the
// catalogue, the lines made only when shown.
class TResultList final : public TSearchTarget {
  public:
    void AddResult(const TSearchResult& result) override { Results.push_back(result); }
    std::vector<TSearchResult> Results;
};

struct TSearchRun {
    double Seconds = 0;
    std::int64_t Found = -1;
};

TSearchRun TimeSearch(const FOLIODB& catalogue, const std::string& expression, int runs) {
    TResultList list;
    TSearchRun run;
    run.Seconds = MedianSeconds(runs, [&] {
        list.Results.clear();
        run.Found = catalogue.SearchTracks(expression, list);
    });
    return run;
}

std::string Times(double value, double base) {
    return base > 0 ? FormatFixed(value / base, 2) + " ×" : "no base";
}

// The viewer's edit box takes this many characters.
constexpr std::size_t LongestExpression = 32767;

} // namespace

double AddSearchFigures(TBenchTable& table, const FOLIODB& catalogue, int runs) {
    const std::int64_t discs = catalogue.DiscCount;
    const TLoweredSubjects subjects(catalogue);
    const std::string tracks = " of " + FormatCount(subjects.Count()) + " tracks";

    std::int64_t floorFound = 0;
    const double floor = MedianSeconds(runs, [&] { floorFound = subjects.CountHolding(OneWordSearch); });
    table.Add(discs, std::string("search floor: memmem ") + OneWordSearch, FormatSeconds(floor),
              FormatCount(floorFound) + tracks + ", subjects lower-cased beforehand");

    double oneWord = 0;
    for (const char* expression : {OneWordSearch, "(love | heart) !live", "\"lanterns night\""}) {
        const TSearchRun run = TimeSearch(catalogue, expression, runs);
        const std::string figure = std::string("search ") + expression;
        if (run.Found < 0) {
            table.Missing(discs, figure, "not a valid expression");
            continue;
        }
        if (std::string_view(expression) == OneWordSearch) oneWord = run.Seconds;
        table.Add(discs, figure, FormatSeconds(run.Seconds),
                  FormatCount(run.Found) + tracks + "; " + Times(run.Seconds, floor) + " floor");
    }

    const std::vector<std::string> terms = CatalogueTerms(catalogue);
    double single = 0;
    for (const std::size_t count : {1, 10, 100, 1000}) {
        const std::string figure = "search " + FormatCount(static_cast<std::int64_t>(count)) +
                                   (count == 1 ? " term" : " terms") + " (a | b | ...)";
        if (terms.size() < count) {
            table.Missing(discs, figure, "the catalogue has only " + std::to_string(terms.size()) + " terms");
            continue;
        }
        const TSearchRun run = TimeSearch(catalogue, AnyOf(terms, count), runs);
        if (count == 1) single = run.Seconds;
        table.Add(discs, figure, FormatSeconds(run.Seconds),
                  FormatCount(run.Found) + tracks + "; " + Times(run.Seconds, single) + " one term");
    }

    std::size_t used = 0;
    const std::string longest = LongExpression(terms, LongestExpression, used);
    const TSearchRun run = TimeSearch(catalogue, longest, runs);
    table.Add(discs, "search of " + FormatCount(static_cast<std::int64_t>(longest.size())) + " characters",
              FormatSeconds(run.Seconds),
              FormatCount(static_cast<std::int64_t>(used)) + " terms in groups (a | b | c) !d; " +
                  FormatCount(run.Found) + tracks + "; " + Times(run.Seconds, single) + " one term");
    return oneWord;
}
