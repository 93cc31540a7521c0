// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli's conventions: --db=FILE and --db -, -- and the joined
// search words, FILE - for standard output, standard output that fails, the
// database and read-only files never replaced, links written through, and
// control characters escaped on a terminal only.
#include "CliRun.h"
#include "TestSupport.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunTool;
using testing_support::TFailingOutput;
using testing_support::TRun;
using testing_support::TTempDir;

const char* const Collection = "[1]\r\nartist=Harbour\r\ntitle=Crossings\r\nnumtracks=4\r\n"
                               "0=Night Ferry\r\n1=Ferry at night\r\n2=Night\r\n3=-x\r\n";

TRun RunWith(const std::vector<std::string>& args, const TCliEnvironment& environment) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err, environment);
    return {status, out.str(), err.str()};
}

TEST(CliConventions, DbEqualsAndDbFromStandardInput) {
    TTempDir dir;
    const std::string db = dir.Write("c.ini", Collection).string();
    const TRun plain = RunTool({"--db", db, "tree"});
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(RunTool({"--db=" + db, "tree"}).Out, plain.Out);

    TCliEnvironment fromInput;
    fromInput.ReadInput = [](platform::TFileBytes& bytes) {
        bytes = platform::TFileBytes(Collection);
        return 0;
    };
    const TRun piped = RunWith({"--db", "-", "tree"}, fromInput);
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_EQ(piped.Out, plain.Out);

    TCliEnvironment unreadable;
    unreadable.ReadInput = [](platform::TFileBytes&) { return EIO; };
    const TRun failed = RunWith({"--db", "-", "tree"}, unreadable);
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Err, "tunefolio-cli: cannot read standard input: Input/output error\n");
}

// --raw arguments go to the database as the system's converter makes them
// (on Windows: UTF-16 to the ANSI code page), read by the one pass over the
// options wherever --raw stands among them.
TEST(CliConventions, RawArgumentsWhereverRawStands) {
    const std::string db = std::string(TUNEFOLIO_EXAMPLES) + "/cdplayer-cp1251.ini";
    TCliEnvironment environment;
    int raws = 0;
    environment.RawChosen = [&raws] { ++raws; };
    environment.RawArgument = [](std::string_view argument) {
        std::string stored;
        platform::Utf8ToAnsi(*platform::TCodePage::Find(1251), argument, stored);
        return stored;
    };
    const std::vector<std::vector<std::string>> orders = {
        {"--raw", "--codepage", "1251", "--db", db},
        {"--codepage", "1251", "--raw", "--db", db},
        {"--db", db, "--codepage=1251", "--raw"},
    };
    for (std::vector<std::string> args : orders) {
        raws = 0;
        args.insert(args.end(), {"search", "\xD0\x94\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB0"}); // Дорога
        const TRun run = RunWith(args, environment);
        EXPECT_EQ(run.Status, 0) << args[0] << run.Err;
        EXPECT_EQ(raws, 1) << args[0];
        EXPECT_NE(run.Err.find("Found: 5"), std::string::npos) << args[0] << run.Err;
    }
}

TEST(CliConventions, SearchWordsAreJoinedAndDoubleDashEndsTheOptions) {
    TTempDir dir;
    const std::string db = dir.Write("c.ini", Collection).string();
    const TRun words = RunTool({"--db", db, "search", "night", "ferry"});
    EXPECT_EQ(words.Status, 0) << words.Err;
    EXPECT_EQ(words.Out, "Harbour: Crossings: Night Ferry\nHarbour: Crossings: Ferry at night\n");
    EXPECT_EQ(RunTool({"--db", db, "search", "night ferry"}).Out, words.Out);
    // A phrase spread over several words keeps its quotes' meaning.
    EXPECT_EQ(RunTool({"--db", db, "search", "\"night", "ferry\""}).Out, "Harbour: Crossings: Night Ferry\n");

    const TRun dash = RunTool({"--db", db, "search", "--", "-x"});
    EXPECT_EQ(dash.Status, 0) << dash.Err;
    EXPECT_EQ(dash.Out, "Harbour: Crossings: -x\n");
    EXPECT_EQ(dash.Err, "Found: 1\n");
    // The parse error keeps its text.
    const TRun bad = RunTool({"--db", db, "search", "(", "night"});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Err, "Error: could not parse search string\n");
}

TEST(CliConventions, FileDashIsStandardOutput) {
    TTempDir dir;
    const std::string db = dir.Write("c.ini", Collection).string();
    const std::string html = (dir.Path() / "r.html").string();
    ASSERT_EQ(RunTool({"--db", db, "report", html}).Status, 0);
    const TRun report = RunTool({"--db", db, "report", "-"});
    EXPECT_EQ(report.Status, 0) << report.Err;
    EXPECT_EQ(report.Out, ReadFile(html));

    const std::string csv = (dir.Path() / "e.csv").string();
    ASSERT_EQ(RunTool({"--db", db, "export", csv}).Status, 0);
    EXPECT_EQ(RunTool({"--db", db, "export", "-"}).Out, ReadFile(csv));
    EXPECT_EQ(RunTool({"--db", db, "export"}).Out, ReadFile(csv));
    // After "--" a dash-led name is a file.
    ASSERT_EQ(RunTool({"--db", db, "export", "--", (dir.Path() / "-x.csv").string()}).Status, 0);
    EXPECT_EQ(ReadFile(dir.Path() / "-x.csv"), ReadFile(csv));
}

TEST(CliConventions, AFailedStandardOutputIsAnErrorAndAClosedPipeIsQuiet) {
    TTempDir dir;
    const std::string db = dir.Write("c.ini", Collection).string();
    const struct {
        std::errc Reason;
        int Status;
        std::string Err;
    } cases[] = {
        {std::errc::no_space_on_device, 1,
         "tunefolio-cli: cannot write to standard output: No space left on device\n"},
        {std::errc::broken_pipe, ExitBrokenPipe, ""},
    };
    for (const auto& c : cases) {
        TCliEnvironment environment;
        environment.OutputError = [&c] { return std::make_error_code(c.Reason); };
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--db", db, "summary"}, std::vector<std::string>{"--db", db, "tree"},
              std::vector<std::string>{"--db", db, "export", "--format", "json"},
              std::vector<std::string>{"--db", db, "report", "-"}, std::vector<std::string>{"--help"}}) {
            TFailingOutput failing;
            std::ostream out(&failing);
            std::ostringstream err;
            EXPECT_EQ(RunCli(args, out, err, environment), c.Status) << args.back();
            EXPECT_EQ(err.str(), c.Err) << args.back();
        }
    }
}

TEST(CliConventions, TheDatabaseIsNeverATarget) {
    TTempDir dir;
    const fs::path db = dir.Write("cdplayer.ini", Collection);
    fs::create_hard_link(db, dir.Path() / "hard.ini");
    std::vector<std::string> targets = {"cdplayer.ini", "hard.ini"};
    // Wine makes no symbolic links; there the database is reached by its
    // name and its hard link only.
    std::error_code noLinks;
    fs::create_symlink(db, dir.Path() / "link.ini", noLinks);
    if (!noLinks) {
        fs::create_symlink(dir.Path() / "link.ini", dir.Path() / "link-to-link.html");
        targets.insert(targets.end(), {"link.ini", "link-to-link.html"});
    }
    const std::string readFrom = (noLinks ? db : dir.Path() / "link.ini").string();
    for (const std::string& target : targets) {
        const std::string path = (dir.Path() / target).string();
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"report", path},
              std::vector<std::string>{"report", "--artist", "Harbour", path},
              std::vector<std::string>{"export", path},
              std::vector<std::string>{"export", "--format=jsonl", path}}) {
            std::vector<std::string> args = {"--db", readFrom};
            args.insert(args.end(), command.begin(), command.end());
            const TRun run = RunTool(args);
            EXPECT_EQ(run.Status, 1) << target;
            EXPECT_NE(run.Err.find(path + ": it is the database the catalogue was read from\n"),
                      std::string::npos)
                << run.Err;
        }
    }
    EXPECT_EQ(ReadFile(db), Collection);
    if (!noLinks) {
        EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.ini"));
    }
    EXPECT_EQ(ReadFile(dir.Path() / "hard.ini"), Collection);
#ifndef _WIN32
    EXPECT_EQ(fs::hard_link_count(db), 2u); // the C++ library under Wine always counts 1
#endif
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(targets.size()));

    // Standard output redirected to the database (">>" would append to it).
    TCliEnvironment environment;
    environment.OutputFile = platform::RegularFileIdentity(db.string());
    const TRun appended = RunWith({"--db", db.string(), "tree"}, environment);
    EXPECT_EQ(appended.Status, 1);
    EXPECT_EQ(appended.Out, "");
    EXPECT_NE(appended.Err.find("standard output is the database"), std::string::npos);
}

#ifndef _WIN32
TEST(CliConventions, AReadOnlyTargetIsKeptAndADanglingLinkIsWrittenThrough) {
    TTempDir dir;
    const std::string db = dir.Write("c.ini", Collection).string();
    const fs::path readOnly = dir.Write("kept.html", "earlier");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const char* command : {"report", "export"}) {
        const TRun run = RunTool({"--db", db, command, readOnly.string()});
        EXPECT_EQ(run.Status, 1) << command;
        EXPECT_NE(run.Err.find(readOnly.string() + ": Permission denied\n"), std::string::npos) << run.Err;
        EXPECT_EQ(ReadFile(readOnly), "earlier");
    }

    fs::create_directory(dir.Path() / "out");
    const fs::path dangling = dir.Path() / "latest.csv";
    fs::create_symlink(fs::path("out") / "named.csv", dangling);
    ASSERT_EQ(RunTool({"--db", db, "export", dangling.string()}).Status, 0);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadFile(dir.Path() / "out" / "named.csv"), RunTool({"--db", db, "export"}).Out);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "out"), fs::directory_iterator()), 1);

    // Links that lead round in a circle name no file.
    fs::create_symlink("loop-b", dir.Path() / "loop-a");
    fs::create_symlink("loop-a", dir.Path() / "loop-b");
    const TRun loop = RunTool({"--db", db, "export", (dir.Path() / "loop-a").string()});
    EXPECT_EQ(loop.Status, 1);
    EXPECT_NE(loop.Err.find("loop-a: Too many levels of symbolic links\n"), std::string::npos) << loop.Err;
}
#endif

TEST(CliConventions, ControlCharactersAreEscapedOnATerminalOnly) {
    TTempDir dir;
    // ESC and a C1 control (0x81 stands for U+0081) in the artist, a tab and
    // BEL in the title; 0x9B is a printable character (U+203A) in the code page.
    const std::string db = dir.Write("c.ini", "[1]\r\nartist=x\x1B[2Jy\x81\r\ntitle=a\tb\x07"
                                              "c\r\nnumtracks=1\r\n0=\x9B\r\n")
                               .string();
    const struct {
        bool Raw, Terminal;
        std::string Tree;
    } cases[] = {
        {false, false,
         "x\x1B[2Jy\xC2\x81\n  a\tb\x07"
         "c\n    1. \xE2\x80\xBA\n"},
        {false, true, "x\\x1b[2Jy\\x81\n  a\tb\\x07c\n    1. \xE2\x80\xBA\n"},
        {true, false,
         "x\x1B[2Jy\x81\n  a\tb\x07"
         "c\n    1. \x9B\n"},
        {true, true, "x\\x1b[2Jy\\x81\n  a\tb\\x07c\n    1. \\x9b\n"},
    };
    for (const auto& c : cases) {
        TCliEnvironment environment;
        environment.OutputIsTerminal = c.Terminal;
        std::vector<std::string> args = {"--db", db, "tree"};
        if (c.Raw) args.insert(args.begin(), "--raw");
        EXPECT_EQ(RunWith(args, environment).Out, c.Tree) << c.Raw << c.Terminal;
    }
    TCliEnvironment terminal;
    terminal.OutputIsTerminal = true;
    // The escapes are the text the format then escapes in its own way.
    const auto record = [](const std::string& tsv) { return tsv.substr(tsv.find('\n') + 1); };
    EXPECT_EQ(record(RunWith({"--db", db, "export", "--format", "tsv"}, terminal).Out),
              "x\\\\x1b[2Jy\\\\x81\ta\\tb\\\\x07c\t0\t0\t0\t1\t\xE2\x80\xBA\t1\t\n");
    // JSON escapes C0 controls in its own way, but a C1 control (U+0081 here)
    // would reach the terminal whole: the stats' JSON is shown as the export's.
    EXPECT_NE(
        RunWith({"--db", db, "stats", "--json"}, terminal).Out.find("\"artist\": \"x\\\\x1b[2Jy\\\\x81\""),
        std::string::npos);
    // The report's document on a terminal: its own line breaks stay.
    const std::string report = RunWith({"--db", db, "report", "-"}, terminal).Out;
    EXPECT_NE(report.find("<A HREF=\"#x\\x1b[2Jy\\x81\">"), std::string::npos) << report;
    EXPECT_NE(report.find("<BR>\r\n"), std::string::npos);
    EXPECT_NE(RunTool({"--db", db, "report", "-"}).Out.find("<A HREF=\"#x\x1B[2Jy\x81\">"),
              std::string::npos);
    // A workbook is no text at all: not for a terminal, said before the
    // database is read; a pipe or a file takes it.
    const TRun workbook = RunWith({"--db", "/nonexistent.ini", "export", "--format", "xlsx"}, terminal);
    EXPECT_EQ(workbook.Status, 2);
    EXPECT_EQ(workbook.Out, "");
    EXPECT_EQ(workbook.Err, "tunefolio-cli: export: an xlsx workbook is not for a terminal: give a FILE or "
                            "redirect standard output\nTry 'tunefolio-cli --help'.\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--db", db, "export", "--format", "xlsx"},
          std::vector<std::string>{"--db", db, "export", "--format", "xlsx",
                                   (dir.Path() / "e.xlsx").string()}}) {
        const TRun run = RunWith(args, args.size() == 6 ? terminal : TCliEnvironment{});
        EXPECT_EQ(run.Status, 0) << run.Err;
        const std::string bytes = args.size() == 6 ? ReadFile(args[5]) : run.Out;
        EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04"); // a zip container
    }
    {
        // The workbook goes to standard output as it is made: no temporary
        // folder is needed, so one that is not there changes nothing.
        const std::string missing = (dir.Path() / "missing").string();
        const testing_support::TSetEnv tmpdir("TMPDIR", missing.c_str()), tmp("TMP", missing.c_str()),
            temp("TEMP", missing.c_str()), epoch("SOURCE_DATE_EPOCH", "1700000000");
        const TRun streamed = RunTool({"--db", db, "export", "--format", "xlsx"});
        EXPECT_EQ(streamed.Status, 0) << streamed.Err;
        EXPECT_EQ(streamed.Out, RunWith({"--db", db, "export", "--format", "xlsx"}, TCliEnvironment{}).Out);
        EXPECT_FALSE(fs::exists(missing));
    }
    // A file gets the bytes unchanged whatever standard output is.
    const std::string file = (dir.Path() / "e.tsv").string();
    ASSERT_EQ(RunWith({"--db", db, "export", "--format", "tsv", file}, terminal).Status, 0);
    EXPECT_EQ(record(ReadFile(file)), "x\x1B[2Jy\xC2\x81\ta\\tb\x07"
                                      "c\t0\t0\t0\t1\t\xE2\x80\xBA\t1\t\n");
}

} // namespace
