// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "ProjectVersion.h"
#include "app/StartUp.h"
#include "app/TFMain.h"
#include "app/ViewerCommandLine.h"
#include "app/system/FilePath.h"
#include "app/system/TApplication.h"

#include <algorithm>
#include <iostream>

namespace {

// 0 or 2 when the command line is answered without a window, else -1.
int AnswerWithoutWindow(const TViewerCommandLine& line) {
    switch (line.Action) {
    case TViewerCommandLine::kHelp:
        std::cout << ViewerUsage();
        return 0;
    case TViewerCommandLine::kVersion:
        std::cout << "tunefolio " << TUNEFOLIO_VERSION << '\n'
                  << TUNEFOLIO_COPYRIGHT << '\n'
                  << "Licence " << TUNEFOLIO_LICENCE
                  << ": GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>\n"
                     "This is free software: you are free to change and redistribute it.\n"
                     "There is NO WARRANTY, to the extent permitted by law.\n";
        return 0;
    case TViewerCommandLine::kUsageError:
        std::cerr << "tunefolio: " << line.Error << '\n' << ViewerUsage();
        return 2;
    case TViewerCommandLine::kRun:
        break;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    // Help, version and usage errors need no display, so they are answered
    // before the toolkit starts; only where the toolkit's own options
    // ("-platform", "-style" ...) may be the cause, once it has taken them out.
    const std::vector<std::string> given = ProgramArguments(argc, argv);
    const TViewerCommandLine early = ParseViewerCommandLine(given);
    const bool toolkitOptions = std::any_of(given.begin(), given.end(), [](const std::string& arg) {
        return arg.size() > 1 && arg[0] == '-' && arg[1] != '-';
    });
    if (early.Action != TViewerCommandLine::kRun &&
        (early.Action != TViewerCommandLine::kUsageError || !toolkitOptions))
        return AnswerWithoutWindow(early);
    TApplication application(argc, argv);
    const TViewerCommandLine line = ParseViewerCommandLine(ArgumentsLeft(argc, argv));
    if (const int status = AnswerWithoutWindow(line); status >= 0) return status;
    const std::unique_ptr<TViewer> viewer = StartViewer(line.File, line.CodePage);
    if (!viewer) return 0;
    viewer->Main->show();
    application.exec();
    return 0;
}
