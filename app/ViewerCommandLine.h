// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// tunefolio [--codepage CP] [FILE]
//
//   FILE           the database; without it, cdplayer.ini from the current
//                  folder, else from the Windows folder
//   --codepage CP  auto (the default) or a code page number; see
//                  platform/FileCodePage.h for what auto decides
//   --help, --version
//
// Exit codes: 0, and 2 for a usage error. Nothing of it is stored.
#include "platform/FileCodePage.h"

#include <optional>
#include <string>
#include <vector>

struct TViewerCommandLine {
    enum TAction { kRun, kHelp, kVersion, kUsageError };
    TAction Action = kRun;
    platform::TCodePageChoice CodePage = platform::AutoCodePage;
    std::optional<std::string> File;
    std::string Error; // what is wrong, for kUsageError
};

// The arguments after the program's name.
TViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& args);

std::string ViewerUsage();
