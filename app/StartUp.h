// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The start-up sequence up to the message loop, and the windows it makes.
#include "app/BackgroundLoad.h"
#include "db/FOLIODB.h"
#include "platform/FileCodePage.h"

#include <memory>
#include <optional>
#include <string>

class TAboutBox;
class TFMain;

// The windows of one run. The loading window lives only during start-up.
struct TViewer {
    TViewer() = default;
    TViewer(const TViewer&) = delete;
    TViewer& operator=(const TViewer&) = delete;
    ~TViewer();

    std::unique_ptr<TFMain> Main;
    std::unique_ptr<TAboutBox> About;
};

// Sets the application title, creates the main window, the loading window
// and the About box, loads the catalogue from `source` (no source: the
// database file of the current or the Windows directory) while the loading
// window shows, fills the views and the General group, and destroys the
// loading window. The main window is not shown yet. An exception leaving a
// step is shown in the standard box and ends start-up: the result is then empty.
std::unique_ptr<TViewer> StartUp(const FOLIODB::TIniSource& source = {});
// The same over a load begun earlier: the loading window shows while it
// still runs, following it, and the list boxes take the artists it sorted.
std::unique_ptr<TViewer> StartUp(TBackgroundLoad& load);

// The command line's database (see StartViewer), read on a thread of its own
// from the moment this is made: before the toolkit starts, which takes
// about as long as a hundred thousand discs.
class TViewerStart {
  public:
    TViewerStart(std::optional<std::string> file, platform::TCodePageChoice codePage);

  private:
    friend std::unique_ptr<TViewer> StartViewer(TViewerStart& start);
    std::optional<std::string> File;
    platform::TCodePageChoice CodePage;
    // Written by the load's thread, read once it is done.
    std::string Failure;
    std::string Path;
    bool Found = false;
    TBackgroundLoad Load; // last: its thread writes the members above
};

// StartUp from the command line's database: `file` (a message box with its
// path and the reason when it cannot be read, then the empty catalogue) or,
// without one, the two places of StartUp; read in the chosen code page.
std::unique_ptr<TViewer> StartViewer(const std::optional<std::string>& file,
                                     platform::TCodePageChoice codePage);
std::unique_ptr<TViewer> StartViewer(TViewerStart& start);

// Writes the General group from the catalogue's counts.
void ShowGeneralGroup(TFMain& main);
