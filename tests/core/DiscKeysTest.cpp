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

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string RandomDatabase(unsigned seed) {
    static const char* const lines[] = {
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
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(lines) - 1);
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

TEST(DiscKeys, EveryValueIsWhatTheLookupByKeyGives) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::string file = RandomDatabase(seed);
        const TIni ini = TIni::FromBytes(file);
        const auto db = testing_support::CatalogueOf(file);
        int discs = 0;
        for (const TArtist& artist : db->Artists) {
            for (const TCD& cd : artist.CDs) {
                ++discs;
                const TSections* section = ini.FindSection(cd.Section);
                ASSERT_NE(section, nullptr);
                EXPECT_EQ(artist.Name, ReadString(section, "artist", {})) << seed;
                EXPECT_EQ(cd.Title, ReadString(section, "title", {})) << seed;
                EXPECT_EQ(cd.Live, ReadBool(section, "live", false)) << seed;
                EXPECT_EQ(cd.Single, ReadBool(section, "single", false)) << seed;
                EXPECT_EQ(cd.Disc, ReadInteger(section, "disc", 0)) << seed;
                EXPECT_EQ(cd.Note, ReadString(section, "note", {})) << seed;
                const int count = std::min(ReadInteger(section, "numtracks", 0), MaxTracksPerDisc);
                ASSERT_EQ(cd.Tracks.size(), static_cast<std::size_t>(std::max(count, 0))) << seed;
                for (int n = 0; n < count; ++n)
                    EXPECT_EQ(cd.Tracks[static_cast<std::size_t>(n)],
                              ReadString(section, std::to_string(n), {}))
                        << seed << " track " << n;
            }
        }
        EXPECT_EQ(discs, db->DiscCount);
    }
}

} // namespace
