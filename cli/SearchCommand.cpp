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

// search WORD...: the words joined by blanks are one expression, as if quoted.
class TSearch final : public TCliCommand {
  public:
    int Prepare(TCliContext& context, const TParsedArgs& args) override {
        std::string joined;
        for (std::size_t i = 0; i < args.Operands.size(); ++i) {
            if (i > 0) joined += ' ';
            joined += args.Operands[i];
        }
        Expression = std::move(joined);
        return context.CheckArgument(Expression) ? ExitOk : ExitUsage;
    }

    int Run(TCliContext& context) override {
        TResultPrinter printer(context);
        Expression = context.ToStored(Expression);
        const std::int64_t found = SearchTracks(*context.Catalogue, Expression, printer);
        if (found < 0) {
            context.Err << "Error: could not parse search string\n";
            return ExitFailed;
        }
        context.Out.flush();
        context.Err << "Found: " << found << '\n';
        return ExitOk;
    }

  private:
    std::string Expression;
};

} // namespace

extern const TCommandEntry SearchCommand = {
    .Name = "search",
    .Synopsis = "search WORD...",
    .Help = "tracks matching the search expression; several words\n"
            "are joined by blanks into one expression",
    .MinOperands = 1,
    .MaxOperands = SIZE_MAX,
    .Missing = "missing expression",
    .Make = [] { return std::unique_ptr<TCliCommand>(new TSearch); },
};
