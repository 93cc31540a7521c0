#include "cli/CliOutput.h"

#include <ostream>

// Replaced when the search engine lands.
int SearchCommand(TCliContext& context, const std::vector<std::string>&) {
    context.Err << "tunefolio-cli: search is not built yet\n";
    return ExitFailed;
}
