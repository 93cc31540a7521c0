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

    // One line naming what was wrong, the hint, status 2, nothing on stdout;
    // the arguments are checked before the database (missing here) is read.
    const std::string missing = "/nonexistent/cdplayer.ini";
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } wrong[] = {
        {{}, "missing command"},
        {{"--db"}, "--db: missing file"},
        {{"--frobnicate", "summary"}, "unknown option --frobnicate"},
        {{"--raw=1", "summary"}, "--raw takes no value"},
        {{"--raw", "--raw", "summary"}, "--raw given twice"},
        {{"--db", missing, "dance"}, "unknown command dance"},
        {{"--db", missing, "--", "--help"}, "unknown command --help"},
        {{"--db", missing, "summary", "extra"}, "summary: unexpected argument extra"},
        {{"--db", missing, "tree", "x"}, "tree: unexpected argument x"},
        {{"--db", missing, "tree", "--artist", "x"}, "tree: unknown option --artist"},
        {{"--db", missing, "search"}, "search: missing expression"},
        {{"--db", missing, "search", "-x"}, "search: unknown option -x"},
        {{"--db", missing, "report"}, "report: missing file"},
        {{"--db", missing, "report", "a.html", "b.html"}, "report: unexpected argument b.html"},
        {{"--db", missing, "report", "--artist"}, "report: --artist: missing name"},
        {{"--db", missing, "report", "--artist", "Band"}, "report: missing file"},
        {{"--db", missing, "report", "--frobnicate", "r.html"}, "report: unknown option --frobnicate"},
        {{"--db", missing, "report", "r.html", "--artist"}, "report: --artist: missing name"},
        {{"--db", missing, "report", "--artist", "A", "--artist=B", "r.html"},
         "report: --artist given twice"},
        {{"--db", missing, "export", "--format", "xml"},
         "export: unknown format xml (csv, tsv, json or jsonl)"},
        {{"--db", missing, "export", "a.csv", "b.csv"}, "export: unexpected argument b.csv"},
        {{"--raw", "--db", missing, "export", "--format=json"},
         "export: --raw cannot be used with --format json, which is UTF-8 by definition"},
        {{"--db", missing, "check", "now"}, "check: unexpected argument now"},
    };
    for (const auto& c : wrong) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, 2) << c.Message;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, std::string("tunefolio-cli: ") + c.Message + "\nTry 'tunefolio-cli --help'.\n");
    }
    // A command's own --help is the same usage.
    EXPECT_EQ(RunTool({"--db", missing, "export", "--help"}).Out, help.Out);
}

} // namespace
