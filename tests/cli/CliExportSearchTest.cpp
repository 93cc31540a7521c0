// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli export --search: in every format, the records of exactly the
// tracks that search finds, in its order; the discs holding them in the
// per-disc formats; a malformed expression writes nothing.
#include "CliRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing_support::ReadFile;
using testing_support::RunTool;
using testing_support::TRun;
using testing_support::TTempDir;

// Two artists whose order differs from the file's, a repeated name, a disc
// without slots, and tracks that one search finds in several discs.
const char* const Collection =
    "[S1]\r\nartist=Zed\r\ntitle=Night\r\nnumtracks=3\r\n0=Ferry\r\n1=Dawn\r\n"
    "2=Night Ferry\r\n"
    "[S2]\r\nartist=Abel\r\ntitle=Harbour\r\nnumtracks=2\r\n0=Ferry song\r\n1=Quay\r\n"
    "[S3]\r\nartist=Abel\r\ntitle=Ferry\r\nnumtracks=0\r\n"
    "[S4]\r\nartist=Abel\r\ntitle=Calm\r\nnumtracks=1\r\n0=Still\r\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.back() == ',') line.pop_back(); // a JSON array's separator
        lines.push_back(line);
    }
    return lines;
}

TEST(CliExportSearch, EveryFormatHoldsTheFoundTracksInTheSearchsOrder) {
    TTempDir dir;
    const std::string db = dir.Write("c.ini", Collection).string();
    const TRun search = RunTool({"--db", db, "search", "ferry"});
    ASSERT_EQ(search.Status, 0) << search.Err;
    ASSERT_EQ(search.Out, "Abel: Harbour: Ferry song\nZed: Night: Ferry\nZed: Night: Night Ferry\n");

    // Which records of the whole export are the found ones, by their TSV
    // fields artist, title and name.
    const std::vector<std::string> all = Lines(RunTool({"--db", db, "export", "--format", "tsv"}).Out);
    std::vector<std::size_t> found;
    for (std::size_t i = 1; i < all.size(); ++i) {
        std::vector<std::string> fields;
        std::istringstream record(all[i]);
        for (std::string field; std::getline(record, field, '\t');)
            fields.push_back(field);
        const std::string line = fields[0] + ": " + fields[1] + ": " + fields[6] + "\n";
        if (search.Out.find(line) != std::string::npos) found.push_back(i - 1);
    }
    ASSERT_EQ(found.size(), 3U);

    // Each format's lines: what stands before its records (a header, the
    // array's "["), one line a record, what stands after ("]").
    const struct {
        const char* Format;
        std::size_t Before, After;
    } formats[] = {{"csv", 1, 0}, {"tsv", 1, 0}, {"json", 1, 1}, {"jsonl", 0, 0}};
    for (const auto& f : formats) {
        const std::vector<std::string> whole =
            Lines(RunTool({"--db", db, "export", "--format", f.Format}).Out);
        const TRun run = RunTool({"--db", db, "export", "--format", f.Format, "--search", "ferry"});
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::vector<std::string> want(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(f.Before));
        for (const std::size_t record : found)
            want.push_back(whole[f.Before + record]);
        want.insert(want.end(), whole.end() - static_cast<std::ptrdiff_t>(f.After), whole.end());
        EXPECT_EQ(Lines(run.Out), want) << f.Format;
    }

    // The per-disc forms: the sections of the discs found, in file order.
    const TRun discs = RunTool({"--db", db, "export", "--format", "discs-jsonl", "--search", "ferry"});
    EXPECT_EQ(discs.Status, 0) << discs.Err;
    const std::vector<std::string> objects = Lines(discs.Out);
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(objects[0].rfind("{\"section\":\"S1\",", 0), 0U) << objects[0];
    EXPECT_EQ(objects[1].rfind("{\"section\":\"S2\",", 0), 0U) << objects[1];
}

TEST(CliExportSearch, AMalformedExpressionWritesNothing) {
    TTempDir dir;
    const std::string db = dir.Write("c.ini", Collection).string();
    const auto earlier = dir.Write("e.csv", "earlier");
    const TRun bad = RunTool({"--db", db, "export", "--search", "( ferry", earlier.string()});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Err, "Error: could not parse search string\n");
    EXPECT_EQ(ReadFile(earlier), "earlier");
    // A search that finds nothing writes the header alone.
    EXPECT_EQ(RunTool({"--db", db, "export", "--search", "nowhere"}).Out,
              "artist,title,disc,single,live,track,name,section,note\r\n");
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } usage[] = {
        {{"export", "--search"}, "export: --search: missing expression"},
        {{"export", "--search", "a", "--artist", "b"},
         "export: --search and --artist cannot be used together"},
        {{"export", "--search", "caf\xE9"},
         "export: \"caf\\xe9\" is not UTF-8; use --raw to pass bytes as the database stores them"},
    };
    for (const auto& c : usage) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, 2) << c.Message;
        EXPECT_EQ(run.Err, std::string("tunefolio-cli: ") + c.Message + "\nTry 'tunefolio-cli --help'.\n");
    }
}

} // namespace
