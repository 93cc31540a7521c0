// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli's contract: options, the summary and tree commands, the
// text conversion and the exit codes.
#include "cli/Cli.h"

#include "CliRun.h"
#include "ProjectVersion.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing_support::RunTool;
using testing_support::TChangeDir;
using testing_support::TRun;
using testing_support::TTempDir;
using testing_support::TWindowsFolder;

const char* const Quirky =
    "[A1]\r\nartist=Caf\xE9 & Co\r\ntitle=Un\r\nsingle=1\r\nnumtracks=3\r\n0=\xC9t\xE9\r\n2=Three\r\n"
    "[A2]\r\ntitle=No artist\r\nnumtracks=1\r\n0=\r\n"
    "[A3]\r\nartist=caf\xE9 & co\r\ntitle=Deux\r\n";

TEST(CliSummary, CountsOfTheSampleAndOfAQuirkyFile) {
    TTempDir dir;
    const auto db = dir.Write("quirky.ini", Quirky);
    const TRun quirky = RunTool({"--db", db.string(), "summary"});
    EXPECT_EQ(quirky.Status, 0);
    EXPECT_EQ(quirky.Out, "CDs: 3 (singles: 1)\nTracks: 2\nArtists: 3\n");
    EXPECT_EQ(quirky.Err, "");

    const TRun sample = RunTool({"--db", std::string(TUNEFOLIO_EXAMPLES) + "/cdplayer.ini", "summary"});
    EXPECT_EQ(sample.Status, 0);
    EXPECT_EQ(sample.Out.substr(0, 5), "CDs: ");
}

TEST(CliTree, NodesIndentedInCatalogueOrderAsUtf8OrRaw) {
    TTempDir dir;
    const auto db = dir.Write("quirky.ini", Quirky);
    EXPECT_EQ(RunTool({"--db", db.string(), "tree"}).Out,
              "\n  No artist\n"
              "caf\xC3\xA9 & co\n  Deux\n"
              "Caf\xC3\xA9 & Co\n  Un\n    1. \xC3\x89t\xC3\xA9\n    3. Three\n");
    EXPECT_EQ(RunTool({"--raw", "--db", db.string(), "tree"}).Out,
              "\n  No artist\ncaf\xE9 & co\n  Deux\nCaf\xE9 & Co\n  Un\n    1. \xC9t\xE9\n    3. Three\n");
}

TEST(CliDatabase, WithoutDbTheTwoPlacesAreSearchedAndNamedWhenEmpty) {
    TTempDir current;
    TWindowsFolder windows;
    TChangeDir into(current.Path());
    const TRun none = RunTool({"summary"});
    EXPECT_EQ(none.Status, 0);
    EXPECT_EQ(none.Out, "CDs: 0\nTracks: 0\nArtists: 0\n");
    EXPECT_NE(none.Err.find(current.Path().string()), std::string::npos);
    EXPECT_NE(none.Err.find(windows.FileName("cdplayer.ini")), std::string::npos);
    EXPECT_EQ(std::count(none.Err.begin(), none.Err.end(), '\n'), 1);

    windows.Write("cdplayer.ini", "[x]\r\nartist=Wine\r\n");
    const TRun wineFile = RunTool({"summary"});
    EXPECT_EQ(wineFile.Out, "CDs: 1\nTracks: 0\nArtists: 1\n");
    EXPECT_EQ(wineFile.Err, "");
}

TEST(CliDatabase, AnUnreadableDbIsAnError) {
    TTempDir dir;
    for (const std::string& path : {(dir.Path() / "missing.ini").string(), dir.Path().string()}) {
        const TRun run = RunTool({"--db", path, "summary"});
        EXPECT_EQ(run.Status, 1) << path;
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find(path), std::string::npos);
    }
}

TEST(CliUsage, HelpVersionAndUsageErrors) {
    const TRun help = RunTool({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("usage: tunefolio-cli"), std::string::npos);
    const TRun version = RunTool({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.substr(0, version.Out.find('\n')), "tunefolio-cli " TUNEFOLIO_VERSION);
    // The notice names the copyright and the licence, as the man pages do.
    EXPECT_NE(version.Out.find("\nCopyright (C) 2026 Quillspar\n"), std::string::npos) << version.Out;
    EXPECT_NE(version.Out.find("\nLicence GPL-3.0-or-later: GNU GPL version 3 or later"), std::string::npos);

    const std::vector<std::vector<std::string>> wrong = {
        {}, {"--db"}, {"--frobnicate", "summary"}, {"dance"}, {"summary", "extra"}, {"tree", "x"}};
    for (const auto& args : wrong) {
        const TRun run = RunTool(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("usage: tunefolio-cli"), std::string::npos);
    }
}

} // namespace
