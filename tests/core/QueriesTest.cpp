// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Queries by the texts the views hold, with occurrence numbers.
#include "db/FOLIODB.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::CatalogueOf;

const char* const Collection =
    "[01]\r\nartist=Band\r\ntitle=Same\r\nlive=1\r\nnote=First note\r\nnumtracks=6\r\n0=a\r\n5=Echo\r\n"
    "[02]\r\nartist=Band\r\ntitle=Other\r\nsingle=1\r\nnumtracks=2\r\n0=echo\r\n1=\r\n"
    "[03]\r\nartist=Band\r\ntitle=Same\r\nsingle=1\r\ndisc=2\r\nnumtracks=1\r\n0=Echo\r\n"
    "[04]\r\nartist=Band\r\ntitle=Same\r\ndisc=-4\r\nnote=Third\r\n"
    "[05]\r\nartist=Quiet\r\ntitle=Blank\r\nsingle=1\r\nnumtracks=2\r\n"
    "[06]\r\ntitle=Nameless\r\nnumtracks=1\r\n0=x\r\n";

TEST(Queries, ArtistsAreFoundByTheirExactName) {
    const auto db = CatalogueOf(Collection);
    EXPECT_NE(db->FindArtist("Band"), nullptr);
    EXPECT_EQ(db->FindArtist("band"), nullptr);
    EXPECT_EQ(db->FindArtist("Band "), nullptr);
    ASSERT_NE(db->FindArtist(""), nullptr);
    EXPECT_EQ(db->FindArtist("")->CDs[0].Title(), "Nameless");
}

// The artist list is searched in its own order: names equal but for letter
// case stand together, and names sharing their first sixteen bytes tie on
// the sort key; each is still found by its own exact name, in Windows-1252
// and in UTF-8.
TEST(Queries, EachOfNamesEqualButForLetterCaseIsFoundByItsOwn) {
    const struct {
        unsigned CodePage;
        std::vector<std::string> Names;
        std::vector<std::string> Absent;
    } cases[] = {
        {1252,
         {"abba", "ABBA", "Abba", "The Lanterns of the Night A", "THE LANTERNS OF THE NIGHT A",
          "The Lanterns of the Night B", "The Lanterns of the Night", "\xC4rzte", "\xE4rzte", ""},
         {"aBBA", "the lanterns of the night a", "The Lanterns of the Night C", "\xE4RZTE", "ab"}},
        {65001,
         {"\xC3\x84rzte", "\xC3\xA4rzte", "\xC3\x84RZTE", "\xC3\xA4rzte und Freunde, die ganze Nacht"},
         {"\xC3\xA4RZTE", "\xC3\xA4rzte und Freunde, die ganze Nach"}},
    };
    for (const auto& c : cases) {
        std::string text;
        for (std::size_t i = 0; i < c.Names.size(); ++i)
            text += "[" + std::to_string(i) + "]\r\nartist=" + c.Names[i] + "\r\n";
        const auto db = CatalogueOf(text);
        EXPECT_EQ(db->CodePage().Number(), c.CodePage);
        ASSERT_EQ(db->Artists.size(), c.Names.size());
        for (const std::string& name : c.Names) {
            const TArtist* found = db->FindArtist(name);
            ASSERT_NE(found, nullptr) << name;
            EXPECT_EQ(found->Name, name);
        }
        for (const std::string& name : c.Absent)
            EXPECT_EQ(db->FindArtist(name), nullptr) << name;
    }
}

TEST(Queries, CountsPerArtist) {
    const auto db = CatalogueOf(Collection);
    EXPECT_EQ(db->ArtistDiscCount("Band"), 4);
    EXPECT_EQ(db->ArtistSingleCount("Band"), 2);
    EXPECT_EQ(db->ArtistTrackCount("Band"), 4);
    EXPECT_EQ(db->ArtistDiscCount("Quiet"), db->ArtistSingleCount("Quiet"));
    EXPECT_EQ(db->ArtistTrackCount("Quiet"), 0); // two entries, both empty
    EXPECT_EQ(
        db->ArtistDiscCount("Nobody") + db->ArtistSingleCount("Nobody") + db->ArtistTrackCount("Nobody"), 0);
    int sum = 0;
    for (const TArtist& artist : db->Artists)
        sum += db->ArtistTrackCount(artist.Name);
    EXPECT_EQ(sum, db->TrackCount);
}

TEST(Queries, TheNthDiscOfATitle) {
    const auto db = CatalogueOf(Collection);
    EXPECT_EQ(db->DiscNote("Band", "Same", 1), "First note");
    EXPECT_EQ(db->DiscNote("Band", "Same", 2), "");
    EXPECT_EQ(db->DiscNote("Band", "Same", 3), "Third");
    EXPECT_EQ(db->DiscNote("Band", "Same", 4), "");
    EXPECT_TRUE(db->DiscIsLive("Band", "Same", 1));
    EXPECT_FALSE(db->DiscIsSingle("Band", "Same", 1));
    EXPECT_TRUE(db->DiscIsSingle("Band", "Same", 2));
    EXPECT_FALSE(db->DiscIsLive("Band", "Same", 2));
    EXPECT_EQ(db->DiscNumber("Band", "Same", 1), 0);
    EXPECT_EQ(db->DiscNumber("Band", "Same", 2), 2);
    EXPECT_EQ(db->DiscNumber("Band", "Same", 3), -4);
    for (int n : {0, -1, 5}) {
        EXPECT_EQ(db->DiscNote("Band", "Same", n), "");
        EXPECT_FALSE(db->DiscIsLive("Band", "Same", n));
        EXPECT_FALSE(db->DiscIsSingle("Band", "Other", n == 5 ? 2 : n));
        EXPECT_EQ(db->DiscNumber("Band", "Same", n), 0);
    }
    EXPECT_FALSE(db->DiscIsSingle("Nobody", "Other", 1));
    EXPECT_EQ(db->DiscNumber("Band", "same", 2), 0);
}

TEST(Queries, TheDiscOfTheNthTrack) {
    const auto db = CatalogueOf(Collection);
    EXPECT_EQ(db->TrackDiscTitle("Band", "Echo", 1), "Same");  // disc 1, index 5
    EXPECT_EQ(db->TrackDiscTitle("Band", "echo", 1), "Other"); // case counts
    EXPECT_EQ(db->TrackDiscTitle("Band", "Echo", 2), "Same");  // disc 3, index 0
    EXPECT_EQ(db->TrackDiscTitle("Band", "Echo", 3), "");
    EXPECT_EQ(db->TrackDiscTitle("Band", "Echo", 0), "");
    // The empty name counts the empty entries: four on disc 1, one on disc 2.
    EXPECT_EQ(db->TrackDiscTitle("Band", "", 4), "Same");
    EXPECT_EQ(db->TrackDiscTitle("Band", "", 5), "Other");
    EXPECT_EQ(db->TrackDiscTitle("Nobody", "Echo", 1), "");
}

struct TRecordedTree final : TTreeTarget {
    std::vector<std::string> Lines;
    void BeginUpdate() override { Lines.push_back("begin"); }
    void AddArtistNode(const TArtist& artist) override { Lines.push_back(std::string(artist.Name)); }
    void AddDiscNode(const TCD& disc) override { Lines.push_back("  " + std::string(disc.Title())); }
    void AddTrackNode(const TCD& disc, std::size_t index) override {
        Lines.push_back("    " + TrackNodeText(index, disc.Tracks[index]));
    }
    void EndUpdate() override { Lines.push_back("end"); }
};

struct TRecordedList final : TStringsTarget {
    std::vector<std::string> Items;
    void Add(std::string_view item) override { Items.emplace_back(item); }
};

TEST(Fills, TreeNodesKeepTheirNumbersAcrossEmptyTracks) {
    const auto db = CatalogueOf("[1]\r\nartist=A\r\ntitle=T\r\nnumtracks=4\r\n1=Two\r\n3=Four\r\n"
                                "[2]\r\nartist=A\r\ntitle=Empty\r\nnumtracks=1\r\n");
    TRecordedTree tree;
    db->FillTree(tree);
    EXPECT_EQ(tree.Lines,
              (std::vector<std::string>{"begin", "A", "  T", "    2. Two", "    4. Four", "  Empty", "end"}));
}

TEST(Fills, ArtistAndTrackLists) {
    const auto db = CatalogueOf(Collection);
    TRecordedList artists;
    EXPECT_EQ(db->FillArtistList(artists), 3);
    EXPECT_EQ(artists.Items, (std::vector<std::string>{"", "Band", "Quiet"}));
    TRecordedList tracks;
    tracks.Add("kept");
    db->FillTrackList(tracks, "Band");
    EXPECT_EQ(tracks.Items, (std::vector<std::string>{"kept", "a", "Echo", "echo", "Echo"}));
    db->FillTrackList(tracks, "Nobody");
    EXPECT_EQ(tracks.Items.size(), 5u);
}

} // namespace
