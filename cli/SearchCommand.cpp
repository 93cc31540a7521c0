// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "search/SearchTracks.h"

#include <ostream>

namespace {

// Writes each match as it is found, so that nothing is held back.
class TResultPrinter final : public TSearchTarget {
  public:
    explicit TResultPrinter(const TCliContext& context) : Context(context) {}
    void AddResult(const TSearchResult& result) override {
        Context.Out << Context.Show(SearchResultLine(result)) << '\n';
    }

  private:
    const TCliContext& Context;
};

} // namespace

int SearchCommand(TCliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        PrintUsage(context.Err);
        return ExitUsage;
    }
    std::string expression;
    if (!context.ToStored(args[0], expression)) return ExitFailed;
    TResultPrinter printer(context);
    const std::int64_t found = context.Catalogue->SearchTracks(expression, printer);
    if (found < 0) {
        context.Err << "Error: could not parse search string\n";
        return ExitFailed;
    }
    context.Out.flush();
    context.Err << "Found: " << found << '\n';
    return ExitOk;
}
