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
using testing_support::TSetEnv;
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
    // Each line fits an 80-column terminal without wrapping onto the next.
    std::istringstream lines(help.Out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LT(line.size(), 80U) << line;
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
         "export: unknown format xml (csv, tsv, json, jsonl, discs-json or discs-jsonl)"},
        {{"--db", missing, "export", "a.csv", "b.csv"}, "export: unexpected argument b.csv"},
        {{"--raw", "--db", missing, "export", "--format=json"},
         "export: --raw cannot be used with --format json, which is UTF-8 by definition"},
        {{"--db", missing, "check", "now"}, "check: unexpected argument now"},
        {{"--codepage", "437", "summary"},
         "--codepage: unknown code page \"437\"; accepted: auto, 874, 1250, 1251, 1252, 1253, 1254, 1255, "
         "1256, 1257, 1258, 932, 936, 949, 950, 65001"},
        {{"--codepage"}, "--codepage: missing CP"},
        {{"--help=x"}, "--help takes no value"},
        {{"--db", missing, "summary", "--help=1"}, "summary: --help takes no value"},
        {{"--db=", "summary"}, "--db: empty file name"},
        {{"summary", "--db", ""}, "--db: empty file name"},
        {{"--db", missing, "summary", "--db", missing}, "summary: --db given twice"},
        {{"--db", missing, "summary", "--codepage", "x"},
         "--codepage: unknown code page \"x\"; accepted: auto, 874, 1250, 1251, 1252, 1253, 1254, 1255, "
         "1256, 1257, 1258, 932, 936, 949, 950, 65001"},
        // What is not UTF-8, and control characters, are shown as \xHH.
        {{"--db", missing, "search", "caf\xE9"},
         "search: \"caf\\xe9\" is not UTF-8; use --raw to pass bytes as the database stores them"},
        {{"--db", missing, "export", "--artist", "\xC3(", "-"},
         "export: \"\\xc3(\" is not UTF-8; use --raw to pass bytes as the database stores them"},
        {{"--db", missing, "d\xFF\x1B[2J"}, "unknown command d\\xff\\x1b[2J"},
        {{"--db", missing, "tree", "--\xC2\x9B"}, "tree: unknown option --\\xc2\\x9b"},
        {{"--codepage=utf-8", "tree"},
         "--codepage: unknown code page \"utf-8\"; accepted: auto, 874, 1250, 1251, 1252, 1253, 1254, 1255, "
         "1256, 1257, 1258, 932, 936, 949, 950, 65001"},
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

TEST(CliUsage, GlobalOptionsAfterTheCommandAsBeforeIt) {
    TTempDir dir;
    const std::string db = dir.Write("quirky.ini", Quirky).string();
    const struct {
        std::vector<std::string> After, Before;
    } cases[] = {
        {{"summary", "--db", db}, {"--db", db, "summary"}},
        {{"tree", "--raw", "--db=" + db}, {"--raw", "--db", db, "tree"}},
        {{"search", "caf\xC3\xA9", "--db", db, "co"}, {"--db", db, "search", "caf\xC3\xA9 co"}},
        {{"--db", db, "export", "--format", "tsv", "--codepage", "1252", "-"},
         {"--codepage", "1252", "--db", db, "export", "--format", "tsv"}},
    };
    for (const auto& c : cases) {
        const TRun after = RunTool(c.After), before = RunTool(c.Before);
        EXPECT_EQ(after.Status, 0) << testing::PrintToString(c.After) << after.Err;
        EXPECT_FALSE(after.Out.empty());
        EXPECT_EQ(after.Out, before.Out) << testing::PrintToString(c.After);
        EXPECT_EQ(after.Err, before.Err);
    }
    // One "--" ends every option, before the command too.
    const TRun dashes = RunTool({"--db", db, "--", "search", "--raw"});
    EXPECT_EQ(dashes.Status, 0) << dashes.Err;
    EXPECT_EQ(dashes.Err, "Found: 0\n");
}

TEST(CliCodePage, UnknownValuesListTheAcceptedOnes) {
    const TRun run = RunTool({"--codepage", "1252x", "summary"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(
        run.Err.find("unknown code page \"1252x\"; accepted: auto, 874, 1250, 1251, 1252, 1253, 1254, 1255, "
                     "1256, 1257, 1258, 932, 936, 949, 950, 65001"),
        std::string::npos)
        << run.Err;
}

std::string Sample(const char* name) {
    return std::string(TUNEFOLIO_EXAMPLES) + "/" + name;
}

TEST(CliCodePage, EachSampleInItsOwnPage) {
    // The locale names no page of its own (1252): the explicit choice or the
    // file's byte order mark decides, and arguments go into the same page.
    const TSetEnv all("LC_ALL", "C.UTF-8");
    const struct {
        std::vector<std::string> Args;
        std::string Out; // the start of what is printed
    } cases[] = {
        {{"--codepage", "1251", "--db", Sample("cdplayer-cp1251.ini"), "tree"},
         "Ёлочные Игрушки\n  Новый год\n    1. С Новым годом\n"},
        {{"--codepage=1251", "--db", Sample("cdplayer-cp1251.ini"), "search", "ОГНИ"},
         "Северный Ветер: Дорога домой: Огни большого города\n"},
        {{"--codepage", "1250", "--db", Sample("cdplayer-cp1250.ini"), "search", "ŁĄKA"},
         "Łukasz Wróblewski: Żółta łódź: Łąka\n"},
        {{"--codepage", "932", "--db", Sample("cdplayer-cp932.ini"), "search", "ｻﾖﾅﾗ"},
         "ｻｸﾗﾊﾞﾝﾄﾞ: ﾄﾞﾗｲﾌﾞ: ｻﾖﾅﾗ\n"},
        {{"--codepage", "932", "--db", Sample("cdplayer-cp932.ini"), "search", "髙橋"},
         "髙橋 健一: ソナタ集: ソナタ第一番\n"},
        {{"--db", Sample("cdplayer-utf8-bom.ini"), "tree"}, "Eric Lindqvist\n"},
        {{"--db", Sample("cdplayer-utf8-bom.ini"), "search", "ÉTÉ"},
         "ÉLODIE MARCHAND: Live: Été indien\nÉlodie Marchand: Chansons d'été: Été indien\n"},
        {{"--raw", "--codepage", "1251", "--db", Sample("cdplayer-cp1251.ini"), "tree"},
         "\xA8\xEB\xEE\xF7\xED\xFB\xE5 \xC8\xE3\xF0\xF3\xF8\xEA\xE8\n"},
        {{"--db", Sample("cdplayer-cp1251.ini"), "tree"}, "Ёлочные Игрушки\n"}, // found from the text
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, 0) << testing::PrintToString(c.Args) << run.Err;
        EXPECT_EQ(run.Out.substr(0, c.Out.size()), c.Out) << testing::PrintToString(c.Args);
    }
    // The UTF-8 sample's first disc is not lost to its byte order mark.
    EXPECT_EQ(RunTool({"--db", Sample("cdplayer-utf8-bom.ini"), "summary"}).Out,
              "CDs: 6 (singles: 1)\nTracks: 13\nArtists: 6\n");
}

TEST(CliCodePage, AutoTakesTheLocalesPage) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows gives its ANSI code page (GetACP), whatever the environment";
#endif
    const TSetEnv all("LC_ALL", nullptr), type("LC_CTYPE", nullptr), lang("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(RunTool({"--db", Sample("cdplayer-cp1251.ini"), "search", "ПИСЬМО"}).Out,
              "Алёна Журавлёва: Журавли: Письмо\nалёна журавлёва: Журавли: Письмо\n");
}

} // namespace
