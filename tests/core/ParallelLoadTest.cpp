// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The loader reads the file in chunks on several threads and joins them in
// file order: whatever the cut, the catalogue and the progress reported are
// those of one thread reading the whole file. Files are cut finely here, so
// that chunks end inside sections, between a CR and its LF's piece, before
// and after repeated names and the lines that need the sorted path.
#include "db/FOLIODB.h"
#include "db/LoadChunks.h"
#include "platform/ThreadCount.h"

#include "TestSupport.h"
#include "fuzz/CatalogueDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct TRecorded final : TLoadProgress {
    std::vector<std::string> Calls;
    void SetMaximum(int maximum) override { Calls.push_back("max " + std::to_string(maximum)); }
    void SetPosition(int position) override { Calls.push_back("at " + std::to_string(position)); }
    void ShowFrame(int frame) override { Calls.push_back("frame " + std::to_string(frame)); }
    void SetText(std::string_view text) override { Calls.push_back(std::string(text)); }
};

struct TLoaded {
    std::string Dump;
    std::vector<std::string> Calls;
};

TLoaded Load(const std::string& bytes, unsigned threads, std::size_t chunkBytes, unsigned codePage = 0) {
    TRecorded progress;
    const FOLIODB db(progress, [&] { return TIni::FromBytes(bytes, codePage); }, {threads, chunkBytes});
    return {DumpCatalogue(db), progress.Calls};
}

void ExpectSameAsOneThread(const std::string& bytes, const std::string& what, unsigned codePage = 0) {
    const TLoaded one = Load(bytes, 1, 0, codePage);
    for (const std::size_t chunk : {1, 2, 3, 7, 16, 61, 256, 4096})
        for (const unsigned threads : {1u, 2u, 5u}) {
            const TLoaded cut = Load(bytes, threads, chunk, codePage);
            ASSERT_EQ(cut.Dump, one.Dump) << what << ": chunks of " << chunk << " on " << threads;
            ASSERT_EQ(cut.Calls, one.Calls) << what << ": chunks of " << chunk << " on " << threads;
        }
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ParallelLoad, FixturesAndFuzzSeedsGiveTheSameCatalogue) {
    int files = 0;
    for (const char* folder :
         {TUNEFOLIO_FIXTURES, TUNEFOLIO_SOURCE "/fuzz/seeds/ini", TUNEFOLIO_SOURCE "/examples"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".ini") {
                ExpectSameAsOneThread(Slurp(entry.path()), entry.path().string());
                ++files;
            }
    EXPECT_GT(files, 3);
}

// The samples of other code pages read in their own page, and a Japanese
// file whose keys and values differ in letter case only as that page
// lower-cases them (fullwidth letters; trail bytes that are ASCII letters).
TEST(ParallelLoad, EachCodePageGivesTheSameCatalogue) {
    for (const auto& [sample, codePage] : {std::pair{"cdplayer-cp1251.ini", 1251u},
                                           {"cdplayer-cp1250.ini", 1250u},
                                           {"cdplayer-cp932.ini", 932u},
                                           {"cdplayer-utf8-bom.ini", 65001u}})
        ExpectSameAsOneThread(Slurp(std::filesystem::path(TUNEFOLIO_EXAMPLES) / sample), sample, codePage);
    const std::string japanese =
        "[a]\r\nartist=\x82\x60\x83\x41\r\ntitle=\x82\x81\r\nTitle=\x82\x60\r\nnumtracks=2\r\n"
        "1=\x83\x61\r\n1=\x83\x41\r\n[b]\r\nartist=\x82\x81\x83\x41\r\ntitle=\x83\x5C\r\n"
        "TITLE=\x83\x7C\r\n[c]\r\nartist=\x82\x60\x83\x41\r\nARTIST=\x82\x81\r\n";
    ExpectSameAsOneThread(japanese, "932 keys in other letter case", 932);
}

TEST(ParallelLoad, SectionsThatCrossChunksAndNeedTheSortedLines) {
    const std::string cases[] = {
        // A name repeated in a later chunk takes the first section's values.
        "[a]\r\nartist=X\r\ntitle=One\r\n[b]\r\nartist=Y\r\n[a]\r\nartist=Z\r\ntitle=Two\r\n",
        // Keys in other letter case, on both sides of a cut.
        "[s]\r\nTitle=X\r\nartist=A\r\nnumtracks=2\r\n1=b\r\ntitle=x\r\n1=A\r\n0=z\r\n[t]\r\nTITLE=q\r\n",
        // The least value wins, whichever chunk holds it; ties keep the first.
        "[s]\r\ntitle=b\r\nartist=M\r\ntitle=A\r\ntitle=a\r\nnumtracks=3\r\n2=y\r\n2=X\r\n",
        // Cut pieces, NULs and lone CRs around chunk ends.
        "[s]\r\nartist=" + std::string(300, 'v') + "\r\n[t\0]\r\nartist=\rB\r\r\n[" + std::string(260, 'n') +
            "]\r\nnumtracks=999\r\n",
        // Lines before any header, and a header as the last bytes.
        "x=1\r\nartist=none\r\n[a]\r\nartist=A\r\n[",
        // Repeated headers after one numtracks=999, as a damaged file has them.
        "[a]\r\nnumtracks=999\r\n5=five\r\n[a]\r\n[a]\r\n[b]\r\n[a]\r\n",
    };
    for (const std::string& bytes : cases)
        ExpectSameAsOneThread(bytes, bytes.substr(0, 30));
}

TEST(ParallelLoad, GeneratedCollectionsGiveTheSameCatalogue) {
#ifdef _WIN32
    GTEST_SKIP() << "the generator is a Python program of the build machine";
#endif
    testing_support::TTempDir folder;
    // Small, cut finely; and large enough that the join shares its names
    // out among threads too (about 10,000 records, 2% of them repeated).
    for (const int discs : {300, 10'000}) {
        const auto file = folder.Path() / ("generated-" + std::to_string(discs) + ".ini");
        const std::string command = "python3 " TUNEFOLIO_SOURCE "/tools/gen-cdplayer --discs " +
                                    std::to_string(discs) + " --seed 7 --out " + file.string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = Slurp(file);
        ASSERT_GT(bytes.size(), 10'000u);
        const TLoaded one = Load(bytes, 1, 0);
        for (const std::size_t chunk : {97, 1000, 12'345, 300'000})
            EXPECT_EQ(Load(bytes, 4, chunk).Dump, one.Dump) << discs << " discs in chunks of " << chunk;
    }
    // Random databases of the lines that matter, as the key test builds them.
    std::mt19937 random(11);
    static const char* const lines[] = {
        "artist=A",      "ARTIST=a", "title=b", "title=A", "Title=z", "0=x", "1=y",   "numtracks=2",
        "numtracks=999", "single=1", "note=n",  "=",       ";c",      "  x", "[dup]", "[other]"};
    for (int round = 0; round < 30; ++round) {
        std::string text;
        for (int i = 0; i < 200; ++i) {
            text += lines[random() % std::size(lines)];
            text += random() % 4 == 0 ? "\n" : "\r\n";
        }
        ExpectSameAsOneThread(text, "round " + std::to_string(round));
    }
}

TEST(ParallelLoad, ThreadsFromTheEnvironmentOnlyForAPositiveNumber) {
    const unsigned cores = platform::UsableCores();
    struct {
        const char* Value;
        unsigned Threads;
    } const cases[] = {
        {"1", 1},
        {"3", 3},
        {"64", 64},
        {"65", 64},
        {"99999999999999999999999", 64},
        // Not a number from 1: every core, as with no setting.
        {"0", cores},
        {"-1", cores},
        {"-3", cores},
        {"", cores},
        {"abc", cores},
        {"4x", cores},
        {" 4", cores},
        {"+4", cores},
    };
    for (const auto& c : cases) {
        const testing_support::TSetEnv env("TUNEFOLIO_THREADS", c.Value);
        EXPECT_EQ(LoadThreads(0), std::min(c.Threads, 64u)) << "'" << c.Value << "'";
        EXPECT_EQ(LoadThreads(2), 2u) << "a setting of the caller's wins over '" << c.Value << "'";
    }
}

} // namespace
