// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Building the catalogue: artist order, discs in file order, the track
// rules, the counts and the progress reported to the loading window.
#include "db/FOLIODB.h"
#include "db/LoadChunks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

using testing_support::ArtistNames;
using testing_support::CatalogueOf;

std::string Disc(const std::string& id, const std::string& keys) {
    return "[" + id + "]\r\n" + keys;
}

TEST(CatalogueOrder, ArtistsByLowerCasedNameNewestVariantFirst) {
    const auto db = CatalogueOf(
        Disc("1", "artist=abba\r\n") + Disc("2", "artist=ABBA\r\n") + Disc("3", "artist=Abba\r\n") +
        Disc("4", "artist=\xC4rzte\r\n") + Disc("5", "artist=Zappa\r\n") + Disc("6", "artist=10cc\r\n") +
        Disc("7", "title=none\r\n") + Disc("8", "artist= ABBA\r\n") + Disc("9", "artist=abba\r\n"));
    EXPECT_EQ(ArtistNames(*db),
              (std::vector<std::string>{"", " ABBA", "10cc", "Abba", "ABBA", "abba", "Zappa", "\xC4rzte"}));
    EXPECT_EQ(db->ArtistCount, 8);
    EXPECT_EQ(db->DiscCount, 9);
    EXPECT_EQ(db->FindArtist("abba")->CDs.size(), 2u);
}

TEST(CatalogueOrder, DiscsOfAnArtistStayInFileOrder) {
    const auto db = CatalogueOf(Disc("a", "artist=X\r\ntitle=Zulu\r\n") + Disc("b", "artist=Y\r\n") +
                                Disc("c", "artist=X\r\ntitle=Alpha\r\n"));
    const TArtist* x = db->FindArtist("X");
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->CDs.size(), 2u);
    EXPECT_EQ(x->CDs[0].Title(), "Zulu");
    EXPECT_EQ(x->CDs[0].Section(), "a");
    EXPECT_EQ(x->CDs[1].Title(), "Alpha");
}

TEST(CatalogueKeys, PropertiesAndTheirDefaults) {
    const auto db = CatalogueOf(
        Disc("d1", "Artist=Capital\r\ntitle=T\r\nsingle=2\r\nlive=yes\r\ndisc=abc\r\nnote=n=1\r\n") +
        Disc("d2", "artist=A\r\nsingle=1\r\nlive=-1\r\ndisc=-3\r\n") +
        Disc("d3", "artist=A\r\nsingle=yes\r\ndisc=$10\r\n"));
    const TCD& first = db->FindArtist("")->CDs[0]; // "Artist" does not match the key "artist"
    EXPECT_EQ(first.Title(), "T");
    EXPECT_TRUE(first.Single);
    EXPECT_FALSE(first.Live);
    EXPECT_EQ(first.Disc, 0);
    EXPECT_EQ(first.Note(), "n=1");
    const TArtist* a = db->FindArtist("A");
    EXPECT_TRUE(a->CDs[0].Single);
    EXPECT_TRUE(a->CDs[0].Live);
    EXPECT_EQ(a->CDs[0].Disc, -3);
    EXPECT_FALSE(a->CDs[1].Single);
    EXPECT_EQ(a->CDs[1].Disc, 16);
    EXPECT_EQ(db->SingleCount, 2);
}

TEST(CatalogueTracks, EntriesUpToNumtracksEmptyOnesKept) {
    const auto db = CatalogueOf(Disc("d", "artist=A\r\nnumtracks=3\r\n0=\r\n2=Three\r\n3=Ignored\r\n") +
                                Disc("e", "artist=A\r\nnumtracks=-2\r\n0=x\r\n") +
                                Disc("f", "artist=A\r\nnumtracks=junk\r\n0=x\r\n"));
    const TArtist* a = db->FindArtist("A");
    const TTrackList& tracks = a->CDs[0].Tracks;
    EXPECT_EQ(std::vector<std::string_view>(tracks.begin(), tracks.end()),
              (std::vector<std::string_view>{"", "", "Three"}));
    EXPECT_TRUE(a->CDs[1].Tracks.empty());
    EXPECT_TRUE(a->CDs[2].Tracks.empty());
    EXPECT_EQ(db->TrackCount, 1);
}

TEST(CatalogueTracks, AHugeNumtracksIsTakenAs999) {
    const auto db = CatalogueOf(Disc("d", "numtracks=2147483647\r\n998=Last\r\n999=Beyond\r\n"));
    const TCD& cd = db->Artists[0].CDs[0];
    ASSERT_EQ(cd.Tracks.size(), 999u);
    EXPECT_EQ(cd.Tracks[998], "Last");
    EXPECT_EQ(db->TrackCount, 1);
}

TEST(CatalogueSections, DuplicateSectionsGiveTwoEqualDiscs) {
    const auto db =
        CatalogueOf(Disc("s", "artist=A\r\ntitle=One\r\n") + Disc("s", "artist=B\r\ntitle=Two\r\n"));
    EXPECT_EQ(db->DiscCount, 2);
    EXPECT_EQ(db->ArtistCount, 1);
    const TArtist* a = db->FindArtist("A");
    ASSERT_EQ(a->CDs.size(), 2u);
    EXPECT_EQ(a->CDs[1].Title(), "One");
    EXPECT_EQ(a->CDs[1].Section(), "s");
}

TEST(CatalogueSections, EmptyBinaryAndHugeFilesLoad) {
    struct {
        std::string Bytes;
        int Discs;
    } const cases[] = {
        {"", 0},
        {"no header\r\n", 0},
        {std::string("\0\0\0[\0]", 7), 0},
        {std::string("\xFF\xFE[\x01\x02\r\n\x80=\x90"), 0},
        {std::string("[a]\0\r\n[b\r\n", 11), 2},
        {"[a]\r\nartist=" + std::string(50'000'000, 'x'), 1},
    };
    for (const auto& c : cases) {
        const auto db = CatalogueOf(c.Bytes);
        EXPECT_EQ(db->DiscCount, c.Discs) << c.Bytes.substr(0, 20);
        EXPECT_EQ(db->TrackCount, 0);
    }
}

struct TRecordedProgress final : TLoadProgress {
    std::vector<std::string> Calls;
    int Position = 0;
    void SetMaximum(int maximum) override { Calls.push_back("max " + std::to_string(maximum)); }
    void SetPosition(int position) override { Position = position; }
    void ShowFrame(int frame) override {
        Calls.push_back("frame " + std::to_string(frame) + " at " + std::to_string(Position));
    }
    void SetText(std::string_view text) override { Calls.push_back(std::string(text)); }
};

TEST(CatalogueProgress, TextsMaximumAndFramesAtSections1_33_65_97) {
    std::string file;
    for (int i = 0; i < 100; ++i)
        file += Disc(std::to_string(i), "artist=A\r\n");
    TRecordedProgress progress;
    const FOLIODB db(progress, [&file] { return TIni::FromBytes(file); });
    EXPECT_EQ(progress.Calls,
              (std::vector<std::string>{"frame 0 at 0", "Loading INI file", "max 100", "Loading data",
                                        "frame 1 at 1", "frame 2 at 33", "frame 3 at 65", "frame 0 at 97"}));
    EXPECT_EQ(progress.Position, 100);
}

TEST(CatalogueProgress, AnEmptyFileSetsTheMaximumToZero) {
    TRecordedProgress progress;
    const FOLIODB db(progress, [] { return TIni::FromBytes(""); });
    EXPECT_EQ(progress.Calls,
              (std::vector<std::string>{"frame 0 at 0", "Loading INI file", "max 0", "Loading data"}));
    EXPECT_EQ(db.ArtistCount + db.DiscCount + db.TrackCount + db.SingleCount, 0);
}

#ifdef __linux__
// A disc record keeps its texts as 32-bit places after its header; values
// further on, which only a section of over 4 GB has, are kept in full. The
// section's bytes here are two pages of 5 GB of address space, reserved,
// never backed by memory.
TEST(CatalogueSections, ValuesMoreThan4GBAfterTheirHeaderAreKept) {
    constexpr std::size_t Span = std::size_t{5} << 30, Page = 4096, FarAt = Span - Page;
    void* reserved = ::mmap(nullptr, Span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) GTEST_SKIP() << "no 5 GB of address space";
    char* const base = static_cast<char*>(reserved);
    ASSERT_EQ(::mprotect(base, Page, PROT_READ | PROT_WRITE), 0);
    ASSERT_EQ(::mprotect(base + FarAt, Page, PROT_READ | PROT_WRITE), 0);
    const auto put = [](char* at, std::string_view text) {
        std::copy(text.begin(), text.end(), at);
        return std::string_view(at, text.size());
    };
    put(base, "[s]\r\n");
    struct {
        std::vector<std::string_view> NearLines, FarLines;
        std::string_view Title, Note, Track;
    } const cases[] = {
        {{"numtracks=1", "note=Near"}, {"title=Far title", "0=Far track"}, "Far title", "Near", "Far track"},
        {{"title=Near"}, {"note=Far note"}, "Near", "Far note", ""},
        {{}, {"title=T", "note=N"}, "T", "N", ""},
    };
    for (const auto& c : cases) {
        TDiscKeys keys(platform::TCodePage::Windows1252(), MaxTracksPerDisc);
        keys.Begin();
        std::size_t nearAt = 8, farAt = FarAt;
        for (const std::string_view line : c.NearLines) {
            keys.Add(put(base + nearAt, line));
            nearAt += line.size() + 2;
        }
        for (const std::string_view line : c.FarLines) {
            keys.Add(put(base + farAt, line));
            farAt += line.size() + 2;
        }
        TCD cd;
        TWordStore store;
        TDiscBuilder::Start(cd, base, std::string_view(base + 1, 1));
        TDiscBuilder::Finish(cd, keys, store);
        EXPECT_EQ(cd.Section(), "s");
        EXPECT_EQ(cd.Title(), c.Title);
        EXPECT_EQ(cd.Note(), c.Note);
        ASSERT_EQ(cd.Tracks.size(), c.Track.empty() ? 0u : 1u);
        EXPECT_EQ(std::vector<std::string_view>(cd.Tracks.begin(), cd.Tracks.end()),
                  c.Track.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{c.Track});
    }
    ::munmap(reserved, Span);
}
#endif

} // namespace
