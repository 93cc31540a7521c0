// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The catalogue reads each section's keys in one pass (TDiscKeys); every
// value must be what the reader's own lookup by key gives. Checked on
// sections built at random from lines that differ in the ways that matter:
// keys in other letter cases, a second "=", leading zeros, numbers beyond
// "numtracks" or 999, repeated keys and headers, sections of more than the
// 64 lines at which the reader indexes its keys.
#include "db/FOLIODB.h"

#include "TestSupport.h"
#include "platform/CompareText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string RandomDatabase(unsigned seed, const std::vector<std::string>& extra = {}) {
    static const char* const common[] = {
        "artist=A",
        "artist=a",
        "Artist=B",
        "artist =C",
        "artist=A=B",
        "title=b",
        "title=A",
        "title",
        "TITLE=x",
        "0=",
        "0=Zero",
        "00=Double",
        "1=2=x",
        "1=One",
        "2=Two",
        "10=Ten",
        "998=Last",
        "999=Beyond",
        "-1=Minus",
        "numtracks=3",
        "numtracks=12",
        "numtracks=x",
        "numtracks=$10",
        "numtracks=2000",
        "numtracks= 4",
        "single=1",
        "single=0",
        "single=yes",
        "live=-1",
        "disc=7",
        "disc=abc",
        "note=a=b",
        "note=",
        "=",
        "==",
        "x",
        ";comment=1",
        "\xC4rtist=D",
        "artist=\xC4rzte",
    };
    std::vector<std::string> lines(std::begin(common), std::end(common));
    lines.insert(lines.end(), extra.begin(), extra.end());
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
    std::string file;
    for (int section = 0; section < 60; ++section) {
        file += "[" + std::to_string(random() % 40) + "]\r\n";
        const auto count = static_cast<unsigned>(random() % 10 == 0 ? 150 : random() % 12);
        for (unsigned i = 0; i < count; ++i) {
            file += lines[pick(random)];
            file += "\r\n";
        }
    }
    return file;
}

// Every value of every disc is what the reader's lookup by key (its sorted,
// collapsed lines) gives, and the artists stand in the order of the
// case-insensitive comparison.
void ExpectLookupValues(const std::string& file, unsigned codePage, const TLoadSettings& settings,
                        const std::string& what) {
    const TIni ini = TIni::FromBytes(file, codePage);
    TSilentProgress silent;
    const FOLIODB db(
        silent, [&] { return TIni::FromBytes(file, codePage); }, settings);
    ASSERT_EQ(db.CodePage().Number(), ini.CodePage().Number());
    int discs = 0;
    for (std::size_t a = 0; a < db.Artists.size(); ++a) {
        const TArtist& artist = db.Artists[a];
        if (a > 0) {
            ASSERT_LE(platform::CompareIgnoreCase(db.CodePage(), db.Artists[a - 1].Name, artist.Name), 0)
                << what;
        }
        for (const TCD& cd : artist.CDs) {
            ++discs;
            const TSections* section = ini.FindSection(cd.Section());
            ASSERT_NE(section, nullptr);
            EXPECT_EQ(artist.Name, ReadString(section, "artist", {})) << what;
            EXPECT_EQ(cd.Title(), ReadString(section, "title", {})) << what;
            EXPECT_EQ(cd.Live, ReadBool(section, "live", false)) << what;
            EXPECT_EQ(cd.Single, ReadBool(section, "single", false)) << what;
            EXPECT_EQ(cd.Disc, ReadInteger(section, "disc", 0)) << what;
            EXPECT_EQ(cd.Note(), ReadString(section, "note", {})) << what;
            const int count = std::min(ReadInteger(section, "numtracks", 0), MaxTracksPerDisc);
            ASSERT_EQ(cd.Tracks.size(), static_cast<std::size_t>(std::max(count, 0))) << what;
            for (int n = 0; n < count; ++n)
                EXPECT_EQ(cd.Tracks[static_cast<std::size_t>(n)], ReadString(section, std::to_string(n), {}))
                    << what << " track " << n;
        }
    }
    EXPECT_EQ(discs, db.DiscCount) << what;
}

TEST(DiscKeys, EveryValueIsWhatTheLookupByKeyGives) {
    for (unsigned seed = 1; seed <= 40; ++seed)
        ExpectLookupValues(RandomDatabase(seed), 1252, {}, "seed " + std::to_string(seed));
}

// The same in every kind of code page, with values and keys that differ in
// letter case only in that page, read in one pass on one thread and in
// small chunks on several.
TEST(DiscKeys, EveryValueIsWhatTheLookupGivesInEachCodePage) {
    const struct {
        unsigned CodePage;
        std::vector<std::string> Lines;
    } pages[] = {
        // Cyrillic capitals and small letters; 0x98 is undefined.
        {1251, {"artist=\xC0\xE1", "artist=\xE0\xE1", "title=\xDF", "title=\xFF", "1=\x98", "0=\xA8"}},
        // İ keeps its case: "ART\xDDST" is no other case of "artist".
        {1254, {"ART\xDDST=I", "artist=\xDD", "artist=i", "title=\xFD", "title=I"}},
        // Fullwidth A and a, a trail byte that is "\\" or a letter, a lone lead byte.
        {932,
         {"title=\x82\x60", "title=\x82\x81", "artist=\x83\x5C", "artist=\x83\x7C", "artist=\x82",
          "1=\x83\x41", "1=\x83\x61", "ARTIST=\x82\x60", "note=\xB1\xB2"}},
        {936, {"artist=\xA3\xC1", "artist=\xA3\xE1", "title=\x81\x40", "title=\x81"}},
        // Omega and omega (their lead bytes differ), invalid sequences.
        {65001,
         {"artist=\xCE\xA9", "artist=\xCF\x89", "title=\xCE", "title=\xC3\x89t\xC3\xA9",
          "title=\xC3\xA9t\xC3\xA9", "0=\x80", "0=\xC3\x80"}},
    };
    for (const auto& page : pages)
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const std::string file = RandomDatabase(seed, page.Lines);
            const std::string what = std::to_string(page.CodePage) + " seed " + std::to_string(seed);
            ExpectLookupValues(file, page.CodePage, {1, 0}, what);
            ExpectLookupValues(file, page.CodePage, {4, 61}, what + " in chunks");
        }
}

// The artist order's key covers the first eight bytes; where a character
// runs across the eighth, its lower-case form decides, not its bytes alone:
// "abcdefgΩ" lowers to "abcdefgω" (CF 89), after "abcdefgπ" (CF 80), though
// its own eighth byte (CE) is before CF.
TEST(DiscKeys, TheArtistOrderWhereACharacterCrossesTheEighthByte) {
    const std::string file = "[1]\r\nartist=abcdefg\xCE\xA9\r\ntitle=t\r\n[2]\r\nartist=abcdefg\xCF\x80\r\n"
                             "title=t\r\n[3]\r\nartist=ABCDEFG\xCF\x81\r\ntitle=t\r\n";
    for (const unsigned threads : {1u, 3u}) {
        TSilentProgress silent;
        const FOLIODB db(silent, [&] { return TIni::FromBytes(file, 65001); }, {threads, 16});
        ASSERT_EQ(db.Artists.size(), 3u);
        EXPECT_EQ(db.Artists[0].Name, "abcdefg\xCF\x80");
        EXPECT_EQ(db.Artists[1].Name, "ABCDEFG\xCF\x81");
        EXPECT_EQ(db.Artists[2].Name, "abcdefg\xCE\xA9");
    }
}

} // namespace
