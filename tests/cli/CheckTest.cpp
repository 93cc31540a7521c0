// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// tunefolio-cli check: each planted fault found at its line, the sample's
// one disc without an artist and nothing else, a clean file, the code-page hint.
#include "CliRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunTool;
using testing_support::TRun;
using testing_support::TSetEnv;
using testing_support::TTempDir;

const fs::path Fixtures = fs::path(TUNEFOLIO_FIXTURES) / "check";

TEST(CliCheck, EveryPlantedFaultAtItsLine) {
    // Each NAME.ini beside what check finds in it, NAME.txt.
    for (const char* name : {"planted", "duplicates"}) {
        const TRun run = RunTool({"--codepage", "1252", "--db", (Fixtures / (std::string(name) + ".ini")).string(), "check"});
        EXPECT_EQ(run.Status, 1) << name;
        EXPECT_EQ(run.Out, ReadFile(Fixtures / (std::string(name) + ".txt"))) << name;
        EXPECT_EQ(run.Err, "");
    }
}

TEST(CliCheck, TheSampleAndACleanFile) {
    const TRun sample = RunTool({"--db", std::string(TUNEFOLIO_EXAMPLES) + "/cdplayer.ini", "check"});
    EXPECT_EQ(sample.Status, 1);
    EXPECT_EQ(sample.Out,
              "line 478, [658CDA14]: no artist: the disc is listed under the artist without a name\n"
              "line 488, [0CB1E29C]: artist \"amber lanterns\" differs from \"Amber Lanterns\" of [52E6B438] "
              "(line 1) only in letter case or blanks: the viewer shows two artists\n");

    TTempDir dir;
    const std::string clean =
        dir.Write("c.ini", "; fine\r\n[1]\r\nartist=Caf\xE9\r\ntitle=T\r\nnumtracks=2\r\n0=a\r\n1=b\r\n"
                           "[2]\r\nartist=B\r\ntitle=U\r\nnumtracks=0\r\n")
            .string();
    const TRun none = RunTool({"--db", clean, "check"});
    EXPECT_EQ(none.Status, 0);
    EXPECT_EQ(none.Out, "");
}

TEST(CliCheck, ExitsZeroCleanOneWithFindingsTwoOnAnyError) {
    TTempDir dir;
    const std::string clean = dir.Write("c.ini", "[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\n").string();
    const std::string found = (Fixtures / "planted.ini").string();
    const struct {
        std::vector<std::string> Args;
        int Status;
        const char* Err; // the start of it
    } cases[] = {
        {{"--db", clean, "check"}, 0, ""},
        {{"check", "--db", found}, 1, ""},
        {{"--db", (dir.Path() / "missing.ini").string(), "check"}, 2, "tunefolio-cli: cannot read "},
        {{"--db", dir.Path().string(), "check"}, 2, "tunefolio-cli: cannot read "},
        {{"--db", clean, "check", "extra"}, 2, "tunefolio-cli: check: unexpected argument extra\n"},
        {{"check", "--db="}, 2, "tunefolio-cli: --db: empty file name\n"},
    };
    for (const auto& c : cases) {
        const TRun run = RunTool(c.Args);
        EXPECT_EQ(run.Status, c.Status) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Err.substr(0, std::string_view(c.Err).size()), c.Err) << run.Err;
    }
    // No database in either place: nothing was checked, which is no clean bill.
    {
        TTempDir current;
        testing_support::TWindowsFolder windows;
        testing_support::TChangeDir into(current.Path());
        const TRun none = RunTool({"check"});
        EXPECT_EQ(none.Status, 2);
        EXPECT_NE(none.Err.find("; nothing to check\n"), std::string::npos) << none.Err;
    }
    // Findings that cannot be written are an error, not findings.
    TCliEnvironment environment;
    environment.OutputError = [] { return std::make_error_code(std::errc::no_space_on_device); };
    testing_support::TFailingOutput full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunCli({"--db", found, "check"}, out, err, environment), 2);
    EXPECT_EQ(err.str(), "tunefolio-cli: cannot write to standard output: No space left on device\n");
}

TEST(CliCheck, ReaderRulesAtTheirEdges) {
    TTempDir dir;
    const struct {
        std::string File;
        std::string Findings;
    } cases[] = {
        // A piece holds 255 characters: the break of a line of 255 is a piece
        // of its own, and nothing is lost; a line of 256 loses its last.
        {"[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\nnote=" + std::string(250, 'n') + "\r\n", ""},
        {"[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\nnote=" + std::string(251, 'n') + "\r\n",
         "line 5, [1]: the line is 256 bytes long: the reader cuts it every 255 bytes and reads each piece "
         "as a "
         "line\n"},
        // A cut piece that starts with "[" opens a section, as the reader takes it.
        {"[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\nnote=" + std::string(250, 'n') + "[2]\r\n",
         "line 5, [1]: the line is 258 bytes long: the reader cuts it every 255 bytes and reads each piece "
         "as a "
         "line\nline 5, [2]: no artist: the disc is listed under the artist without a name\n"
         "line 5, [2]: no title: the disc is shown without one\nline 5, [2]: no numtracks: the disc shows no "
         "tracks\n"},
        // Keys the loader never reads as tracks are no finding; 999 slots are the cap.
        {"[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=999\r\n01=x\r\n-1=y\r\n998=z\r\n", ""},
        {"[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=1000\r\n999=z\r\n",
         "line 4, [1]: numtracks 1000 is above 999: only the first 999 slots are shown\n"
         "line 5, [1]: track key 999 is at or beyond numtracks (999 slots): the track is not shown\n"},
        // One finding a line for each kind of byte, however many there are.
        {"[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\nnote=\x81\x8D\x81 a" + std::string("\0b\0", 3) +
             "\r\n",
         "line 5, [1]: NUL byte at column 11: the reader drops the rest of its piece (2 NUL bytes in the "
         "line)\n"
         "line 5, [1]: byte 0x81 is not a character of Windows-1252 (3 such bytes in the line)\n"},
        // A line cut into a new section: its bytes count where they are read.
        {"[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\nnote=" + std::string(250, 'n') +
             "[2]\x90\r\nartist=B\r\ntitle=U\r\nnumtracks=0\r\n",
         "line 5, [1]: the line is 259 bytes long: the reader cuts it every 255 bytes and reads each piece "
         "as a "
         "line\nline 5, [2]]: byte 0x90 is not a character of Windows-1252\n"}, // the header's name: "2]"
        // Lines before the first header count too.
        {"junk\x90\r\n[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\n",
         "line 1: byte 0x90 is not a character of Windows-1252\n"},
    };
    for (const auto& c : cases) {
        const TRun run =
            RunTool({"--codepage", "1252", "--db", dir.Write("c.ini", c.File).string(), "check"});
        EXPECT_EQ(run.Out, c.Findings) << c.File.substr(0, 60);
        EXPECT_EQ(run.Status, c.Findings.empty() ? 0 : 1);
    }
}

TEST(CliCheck, TheHintIsTheReadersOwnAnswer) {
    TTempDir dir;
    const TSetEnv all("LC_ALL", "C");
    // Russian names in Windows-1251.
    const std::string cyrillic =
        "[1]\r\nartist=\xCA\xE8\xED\xEE\r\ntitle=\xC3\xF0\xF3\xEF\xEF\xE0 "
        "\xEA\xF0\xEE\xE2\xE8\r\nnumtracks=2\r\n"
        "0=\xC3\xF0\xF3\xEF\xEF\xE0 \xEA\xF0\xEE\xE2\xE8\r\n1=\xC7\xE0\xEA\xF0\xEE\xE9 \xE7\xE0 "
        "\xEC\xED\xEE\xE9 "
        "\xE4\xE2\xE5\xF0\xFC, \xFF \xF3\xF5\xEE\xE6\xF3\r\n";
    // Chinese names in 936: not UTF-8, whatever page reads them.
    const std::string chinese = "[1]\r\nartist=\xD6\xDC\xBD\xDC\xC2\xD7\r\ntitle=\xD2\xB6\xBB\xDD\xC3\xC0 "
                                "\xC7\xE7\xCC\xEC\r\nnumtracks=1\r\n0=\xB6\xAB\xB7\xE7\xC6\xC6\r\n";
    const std::string utf8 = "[1]\r\nartist=\u00C9t\u00E9 indien \u00E0 Montr\u00E9al\r\ntitle=Gar\u00E7on, "
                             "fa\u00E7ade, d\u00E9j\u00E0 vu, cr\u00E8me br\u00FBl\u00E9e\r\nnumtracks=0\r\n";
    const std::string western = "[1]\r\nartist=Bj\xF6rk Gu\xF0mundsd\xF3ttir\r\ntitle=D\xE9"
                                "but\r\nnumtracks=3\r\n"
                                "0=Hyperballad \xE0 l'\xE9t\xE9\r\n1=Fr\xFChlingstr\xE4ume\r\n"
                                "2=Jos\xE9 Gonz\xE1lez \xC9l\xE8ve, Mot\xF6rhead \xE0 Malm\xF6\r\n";
    const struct {
        std::string File;
        std::vector<std::string> Options;
        std::string Findings;
    } cases[] = {
        {cyrillic,
         {"--codepage", "1252"},
         "line 2, [1]: the text reads more likely as Windows-1251 than as Windows-1252: choose it with "
         "--codepage 1251\n"},
        {cyrillic, {}, ""}, // read in 1251 already
        {chinese,
         {"--codepage", "1252"},
         "line 2, [1]: the text reads more likely as Windows-936 than as Windows-1252: choose it with "
         "--codepage 936\n"},
        {chinese, {}, ""},
        {utf8, {}, ""},
        {utf8,
         {"--codepage", "1252"},
         "line 2, [1]: the text reads more likely as UTF-8 than as Windows-1252: choose it with --codepage "
         "65001\n"},
        {western, {}, ""},
        {western,
         {"--codepage", "1251"},
         "line 2, [1]: the text reads more likely as Windows-1252 than as Windows-1251: choose it with "
         "--codepage 1252\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Options;
        for (const std::string& arg :
             {std::string("--db"), dir.Write("c.ini", c.File).string(), std::string("check")})
            args.push_back(arg);
        const TRun run = RunTool(args);
        EXPECT_EQ(run.Out, c.Findings) << testing::PrintToString(args);
        EXPECT_EQ(run.Status, c.Findings.empty() ? 0 : 1);
    }
    // The Japanese sample under the C locale: read in 932, no character undefined, no hint.
    const TRun sample = RunTool({"--db", std::string(TUNEFOLIO_EXAMPLES) + "/cdplayer-cp932.ini", "check"});
    EXPECT_EQ(sample.Out.find("not a character"), std::string::npos) << sample.Out;
    EXPECT_EQ(sample.Out.find("reads more likely"), std::string::npos) << sample.Out;
}

// Undefined characters are those of the code page in use, a character at a
// time: a pair in a double-byte page, a lone lead byte at a line's end, an
// invalid byte of UTF-8 (but not U+FFFD itself); and no other code page is
// suggested when the one in use is the detector's.
TEST(CliCheck, UndefinedCharactersOfTheCodePageInUse) {
    TTempDir dir;
    const std::string head = "[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=0\r\n";
    const struct {
        const char* CodePage;
        std::string Note;
        std::string Findings;
    } cases[] = {
        {"1251", "\xC0\x98\xE0", "line 5, [1]: byte 0x98 is not a character of Windows-1251\n"},
        {"1251", "\xC0\xE0\xA8", ""},
        {"932", "\x82\x60\x85\x40\xB1\x85\x41",
         "line 5, [1]: bytes 0x85 0x40 are not a character of Windows-932 (2 such characters in the line)\n"},
        {"932", "\x83\x5C\x81\x81\xB1", ""}, // trail bytes that look like lead bytes or ASCII
        {"932", "ab\x82", "line 5, [1]: byte 0x82 is not a character of Windows-932\n"},
        {"65001", "\xC3\xA9\xFF\xEF\xBF\xBD", "line 5, [1]: byte 0xFF is not a character of UTF-8\n"},
        {"1252", "\x83\x5C", ""},
    };
    for (const auto& c : cases) {
        const std::string file = dir.Write("c.ini", head + "note=" + c.Note + "\r\n").string();
        const TRun run = RunTool({"--codepage", c.CodePage, "--db", file, "check"});
        EXPECT_EQ(run.Out, c.Findings) << c.CodePage << " " << testing::PrintToString(c.Note);
        EXPECT_EQ(run.Status, c.Findings.empty() ? 0 : 1);
    }
    // The Cyrillic sample read as what it is: nothing to suggest.
    const TRun cyrillic = RunTool(
        {"--codepage", "1251", "--db", std::string(TUNEFOLIO_EXAMPLES) + "/cdplayer-cp1251.ini", "check"});
    EXPECT_EQ(cyrillic.Out.find("reads more likely"), std::string::npos) << cyrillic.Out;
}

} // namespace
