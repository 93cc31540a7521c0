#include "cli/CliOutput.h"

#include <ostream>

// Replaced when the report writer lands.
int ReportCommand(TCliContext& context, const std::vector<std::string>&) {
    context.Err << "tunefolio-cli: report is not built yet\n";
    return ExitFailed;
}
