// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli report: the reports it writes, an artist it cannot find, a
// file it cannot write, and its usage errors.
#include "CliRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunTool;
using testing_support::TRun;
using testing_support::TTempDir;

const fs::path Fixtures = fs::path(TUNEFOLIO_FIXTURES) / "report";
const std::string Small = (Fixtures / "small.ini").string();
const std::string Hostile = (Fixtures / "hostile.ini").string();

TEST(CliReport, WritesTheReportOfAllArtistsOrOfOne) {
    TTempDir dir;
    const std::string file = (dir.Path() / "r.html").string();
    const TRun all = RunTool({"--db", Small, "report", file});
    EXPECT_EQ(all.Status, 0) << all.Err;
    EXPECT_EQ(all.Out + all.Err, "");
    EXPECT_EQ(ReadFile(file), ReadFile(Fixtures / "small-all.html"));

    EXPECT_EQ(RunTool({"--db", Small, "report", "--artist", "Band", file}).Status, 0);
    EXPECT_EQ(ReadFile(file), ReadFile(Fixtures / "small-band.html"));
    EXPECT_EQ(RunTool({"--db", Small, "report", file, "--artist", ""}).Status, 0);
    EXPECT_EQ(ReadFile(file), ReadFile(Fixtures / "small-nameless.html"));
}

TEST(CliReport, TheArtistIsGivenInUtf8OrRaw) {
    TTempDir dir;
    const std::string file = (dir.Path() / "r.html").string();
    const std::string heading = "<H4><B>Caf\xE9 del Mar</B></H4><A HREF=\"#Sec &quot;2&quot;\">\xC7"
                                "a va</A><P>";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--db", Hostile, "report", "--artist", "Caf\xC3\xA9 del Mar", file},
          std::vector<std::string>{"--raw", "--db", Hostile, "report", "--artist", "Caf\xE9 del Mar",
                                   file}}) {
        fs::remove(file);
        const TRun run = RunTool(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_NE(ReadFile(file).find(heading), std::string::npos) << args[0];
    }
}

TEST(CliReport, AnArtistNotInTheCatalogueWritesNothing) {
    TTempDir dir;
    const fs::path file = dir.Write("r.html", "earlier");
    const fs::path fresh = dir.Path() / "fresh.html";
    const struct {
        std::vector<std::string> Args;
        const char* Named;
        int Status;
    } cases[] = {
        {{"--db", Small, "report", "--artist", "band", file.string()}, "\"band\"", 1},
        {{"--db", Small, "report", "--artist", "Nobody", fresh.string()}, "\"Nobody\"", 1},
        {{"--db", Small, "report", "--artist", "\xE4\xB8\xAD", fresh.string()},
         "no artist \"\xE4\xB8\xAD\"",
         1},
        // The name as a message shows an argument: a control character, and
        // with --raw a byte that is not UTF-8, as \xHH, in the report's
        // message and the export's.
        {{"--db", Small, "report", "--artist", "x\x1B[2J", fresh.string()}, "no artist \"x\\x1b[2J\"", 1},
        {{"--raw", "--db", Small, "export", "--artist", "Caf\xE9\x9B", fresh.string()},
         "no artist \"Caf\\xe9\\x9b\"",
         1},
        // Not UTF-8 is a usage error, the byte shown as \xHH.
        {{"--db", Small, "report", "--artist", "Caf\xE9", fresh.string()},
         "report: \"Caf\\xe9\" is not UTF-8",
         2},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Named;
        EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    }
    EXPECT_EQ(ReadFile(file), "earlier");
    EXPECT_FALSE(fs::exists(fresh));
}

TEST(CliReport, AFileThatCannotBeWrittenIsReportedWithItsReason) {
    TTempDir dir;
    fs::create_directory(dir.Path() / "folder");
    const struct {
        std::string Path;
        const char* Reason;
    } cases[] = {
        {(dir.Path() / "missing" / "r.html").string(), "No such file or directory"},
        {(dir.Path() / "folder").string(), "Is a directory"},
#ifndef _WIN32
        {"/dev/full", "No space left on device"},
#endif
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--db", Small, "report", c.Path},
              std::vector<std::string>{"--db", Small, "report", "--artist", "Band", c.Path}}) {
            const TRun run = RunTool(args);
            EXPECT_EQ(run.Status, 1) << c.Path;
            EXPECT_EQ(run.Err,
                      "tunefolio-cli: could not write the report to " + c.Path + ": " + c.Reason + "\n");
        }
    }
    EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

} // namespace
