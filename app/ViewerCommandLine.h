// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// tunefolio [--codepage CP] [TOOLKIT OPTION ...] [--] [FILE]
//
//   FILE           the database; without it, cdplayer.ini from the current
//                  folder, else from the Windows folder
//   --codepage CP  auto (the default) or a code page number; see
//                  platform/FileCodePage.h for what auto decides
//   --help, --version
//   the toolkit's own options (-platform NAME, -style NAME, -reverse ...,
//   ToolkitOptionNames), handed to it; any other word that starts with "-"
//   is a usage error, "--" ends the options
//
// The whole line is read before the toolkit starts, so that a usage error
// needs no display. Exit codes: 0, 1 when there is no display to open, 2 for
// a usage error. Nothing of it is stored.
#include "platform/FileCodePage.h"

#include <optional>
#include <string>
#include <vector>

struct TViewerCommandLine {
    enum TAction { kRun, kHelp, kVersion, kUsageError };
    TAction Action = kRun;
    platform::TCodePageChoice CodePage = platform::AutoCodePage;
    std::optional<std::string> File;
    // The toolkit's options with their values, in the order given; nothing
    // after "--" (a file called "-style" is a file).
    std::vector<std::string> ToolkitArgs;
    std::string Error; // what is wrong, for kUsageError
};

// The arguments after the program's name.
TViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& args);

std::string ViewerUsage();
