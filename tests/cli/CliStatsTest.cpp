// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli stats: the figures and lists of a fixture, as text and JSON,
// byte for byte, and its usage errors.
#include "CliRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunTool;
using testing_support::TRun;

const fs::path Fixtures = fs::path(TUNEFOLIO_FIXTURES) / "stats";

TEST(CliStats, FiguresAndListsOfAFixture) {
    const std::string db = (Fixtures / "stats.ini").string();
    const struct {
        std::vector<std::string> Args;
        const char* Golden;
    } cases[] = {
        {{"--codepage", "1252", "--db", db, "stats", "--top", "2"}, "stats-top-2.txt"},
        {{"stats", "--json", "--top=1", "--codepage=1252", "--db", db}, "stats-top-1.json"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, ReadFile(Fixtures / c.Golden)) << c.Golden;
    }
    // The default lists ten; with --top 0 none.
    const TRun all = RunTool({"--codepage", "1252", "--db", db, "stats"});
    EXPECT_NE(all.Out.find("  1  Caf\xC3\xA9\n"), std::string::npos) << all.Out;
    const TRun none = RunTool({"--codepage", "1252", "--db", db, "stats", "--top", "0"});
    EXPECT_EQ(none.Out, ReadFile(Fixtures / "stats-top-2.txt").substr(0, none.Out.size()));
    EXPECT_EQ(none.Out.find("Artists with"), std::string::npos);
}

TEST(CliStats, UsageErrors) {
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"stats", "--top", "x"}, "stats: --top: \"x\" is not a number from 0"},
        {{"stats", "--top=-1"}, "stats: --top: \"-1\" is not a number from 0"},
        {{"stats", "--top="}, "stats: --top: \"\" is not a number from 0"},
        {{"stats", "--top", "99999999999999999999999"},
         "stats: --top: \"99999999999999999999999\" is not a number from 0"},
        {{"--raw", "stats", "--json"},
         "stats: --raw cannot be used with --json, which is UTF-8 by definition"},
        {{"stats", "now"}, "stats: unexpected argument now"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, 2) << c.Message;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, std::string("tunefolio-cli: ") + c.Message + "\nTry 'tunefolio-cli --help'.\n");
    }
}

} // namespace
