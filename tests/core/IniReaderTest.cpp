// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The INI reader's rules: headers, comments, pieces of 255 characters, the
// sorted and collapsing section lines, exact keys, integers and flags.
#include "db/TIni.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TChangeDir;
using testing_support::TSetEnv;
using testing_support::TTempDir;
using testing_support::TWindowsFolder;

// Copies the names into strings of their own, since ReadSectionNames hands out views. The result
// therefore stays valid when the reader was a temporary, as in SectionNames(TIni("cdplayer.ini")).
std::vector<std::string> SectionNames(const TIni& ini) {
    std::vector<std::string_view> views;
    ini.ReadSectionNames(views);
    return {views.begin(), views.end()};
}

// One row of the table: the bytes of a whole file, one lookup in it, and the text that must come
// back. File is a std::string, not a char pointer, because two rows hold a NUL in the middle.
struct ReadCase {
    const char* What;
    std::string File;
    std::string Section;
    std::string Key;
    std::string Expected; // "<default>" when the default is returned
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description in place of
// a dump of the object's bytes, so it has to stay in the namespace of ReadCase.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.What;
}

class ReadStringTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadStringTable, GivesTheValueOrTheDefault) {
    const ReadCase& c = GetParam();
    const TIni ini = TIni::FromBytes(c.File);
    // The default is a text that no row's file contains, so a key present with an empty value
    // ("title=" gives "") can be told from a key that was not found.
    EXPECT_EQ(ini.ReadString(c.Section, c.Key, "<default>"), c.Expected) << c.What;
}

// Sized to overrun a piece by two: "k=" and 253 of these characters fill the first 255, and the
// last two v begin the next piece. Followed by "x=tail", that next piece reads "vvx=tail", which
// is why a row below looks up the key "vvx".
const std::string Long300 = std::string(255, 'v');

// The two NUL rows pass a length of 20: 19 bytes of text and the literal's own closing NUL.
// Without an explicit length the string would end at the first NUL and lose the line b=2. Test
// names are built from the row index, because the descriptions hold blanks and signs that a test
// name may not contain; inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadStringTable,
    ::testing::Values(
        ReadCase{"plain value", "[s]\r\ntitle=X\r\n", "s", "title", "X"},
        ReadCase{"lines before the first header are ignored", "title=X\r\n[s]\r\n", "s", "title",
                 "<default>"},
        ReadCase{"keys are case-sensitive", "[s]\r\nTitle=X\r\n", "s", "title", "<default>"},
        ReadCase{"section names are case-sensitive", "[s]\r\ntitle=X\r\n", "S", "title", "<default>"},
        ReadCase{"a blank before = does not match", "[s]\r\ntitle = X\r\n", "s", "title", "<default>"},
        ReadCase{"an indented line does not match", "[s]\r\n  title=X\r\n", "s", "title", "<default>"},
        ReadCase{"an indented ; is no comment", "[s]\r\n ;x=1\r\n", "s", " ;x", "1"},
        ReadCase{"a ; line is a comment", "[s]\r\n;x=1\r\n", "s", ";x", "<default>"},
        ReadCase{"empty value is not the default", "[s]\r\ntitle=\r\n", "s", "title", ""},
        ReadCase{"leading blanks of a value stay, trailing go", "[s]\r\ntitle=  a b \t \r\n", "s", "title",
                 "  a b"},
        ReadCase{"a value may hold =", "[s]\r\ntitle=a=b\r\n", "s", "title", "a=b"},
        ReadCase{"the key 1 does not match 10=", "[s]\r\n10=Intro\r\n", "s", "1", "<default>"},
        ReadCase{"the key 10 matches 10=", "[s]\r\n10=Intro\r\n", "s", "10", "Intro"},
        ReadCase{"A sorts before b whatever the file order", "[s]\r\ntitle=b\r\ntitle=A\r\n", "s", "title",
                 "A"},
        ReadCase{"A sorts before b, other order", "[s]\r\ntitle=A\r\ntitle=b\r\n", "s", "title", "A"},
        ReadCase{"a line equal but for case is not stored", "[s]\r\nTitle=X\r\ntitle=x\r\n", "s", "title",
                 "<default>"},
        ReadCase{"the first of equal lines stays", "[s]\r\nTitle=X\r\ntitle=x\r\n", "s", "Title", "X"},
        ReadCase{"two sections of one name: the first is read", "[s]\r\na=1\r\n[s]\r\na=2\r\n", "s", "a",
                 "1"},
        ReadCase{"a lone CR is an ordinary character", "[s]\r\na=x\ry\r\n", "s", "a", "x\ry"},
        ReadCase{"LF alone ends a line too", "[s]\na=1\nb=2\n", "s", "b", "2"},
        ReadCase{"a NUL ends its piece", std::string("[s]\r\na=xy\0zz\r\nb=2\r\n", 20), "s", "a", "xy"},
        ReadCase{"a NUL-cut piece loses the rest of that read", std::string("[s]\r\na=xy\0zz\r\nb=2\r\n", 20),
                 "s", "b", "2"},
        ReadCase{"a value is cut after the 255th character", "[s]\r\nk=" + Long300 + "tail\r\n", "s", "k",
                 std::string(253, 'v')},
        ReadCase{"the rest of a long line is a line of its own", "[s]\r\nk=" + Long300 + "x=tail\r\n", "s",
                 "vvx", "tail"},
        ReadCase{"a missing section gives the default", "", "s", "a", "<default>"}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return "case" + std::to_string(param.index); });

TEST(IniHeaders, NamesAreCutAsTheReaderCutsThem) {
    // No closing bracket is looked for. The expected names fit one rule: the line end and one
    // character before it go, whatever that character is, then trailing blanks. So "[Rock]  "
    // keeps its bracket and "[x]y" gives "x]". The last header has no line end, so two characters
    // of its own go and "Roc" is left.
    const TIni ini = TIni::FromBytes("[Rock]\r\n[Rock]  \r\n[ Pad ]\r\n[\r\n[x]y\r\n[Rock]");
    EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{"Rock", "Rock]", " Pad", "", "x]", "Roc"}));
    EXPECT_EQ(ini.SectionCount(), 6);
}

TEST(IniHeaders, ARestPieceBeginningWithABracketStartsASection) {
    // "k=" and 253 characters make exactly 255, so the next piece begins at "[t]" in the middle of
    // the line. One character more or less before it and the bracket would no longer stand first
    // in a piece.
    const TIni ini = TIni::FromBytes("[s]\r\nk=" + std::string(253, 'v') + "[t]\r\na=1\r\n");
    EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{"s", "t"}));
    EXPECT_EQ(ini.ReadString("t", "a", "?"), "1");
}

TEST(IniHeaders, ALoneBracketAtTheEndNamesAnEmptySection) {
    // There is nothing after the bracket to cut, neither name nor line end; the section must still
    // be listed, with an empty name.
    const TIni ini = TIni::FromBytes("[a]\r\n[");
    EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{"a", ""}));
}

TEST(IniCounts, LineCountCountsLinesHandedToASectionEvenWhenCollapsed) {
    const TIni ini = TIni::FromBytes("x=1\r\n[s]\r\nTitle=X\r\ntitle=x\r\n;c\r\n   \r\n\r\nb=2\r\n");
    // The three are Title=X, title=x and b=2. The line before the first header, the comment, the
    // line of blanks and the empty line do not count.
    EXPECT_EQ(ini.LineCount(), 3);
    EXPECT_EQ(ini.SectionCount(), 1);
    // Fatal if it fails, because the next check dereferences the pointer.
    ASSERT_NE(ini.FindSection("s"), nullptr);
    // One fewer than LineCount: title=x equals Title=X but for case and was not stored.
    EXPECT_EQ(ini.FindSection("s")->Lines.size(), 2u);
}

TEST(IniCounts, DuplicateSectionsAreListedTwiceAndFoundFirst) {
    const TIni ini = TIni::FromBytes("[s]\r\na=1\r\n[t]\r\n[s]\r\na=2\r\n");
    EXPECT_EQ(SectionNames(ini), (std::vector<std::string>{"s", "t", "s"}));
    // Compares addresses, not names: both sections are called "s", so only the address shows that
    // the first was found.
    EXPECT_EQ(ini.FindSection("s"), &ini.Sections()[0]);
}

TEST(IniKeyIndex, AnIndexedSectionGivesTheFirstMatchingLineInListOrder) {
    // Past a few dozen lines a section answers from an index; it must give
    // the first matching line in list order, as the scan of a small one does.
    const std::string special = "k7=upper\r\nK7=again\r\nab=1=2\r\nA=first\r\na=second\r\nk7=v7\r\n";
    std::string large = "[large]\r\n";
    // 500 lines take this section well past the size where the index starts, while [small], with
    // only the special lines, stays below it.
    for (int i = 0; i < 500; ++i)
        large += "f" + std::to_string(i) + "=v\r\n";
    const TIni ini = TIni::FromBytes(large + special + "[small]\r\n" + special);
    // The small section serves as the reference for the large one. "ab" and "ab=1" both match the
    // line ab=1=2, giving "1=2" and "2", so an index that knew only the text before the first =
    // would miss the second key.
    for (const char* key : {"k7", "K7", "ab", "ab=1", "A", "a", "missing"})
        EXPECT_EQ(ini.ReadString("large", key, "?"), ini.ReadString("small", key, "?")) << key;
    // The checks from here on name the values outright; the loop above would also pass if both
    // sections were wrong in the same way.
    EXPECT_EQ(ini.ReadString("large", "f499", "?"), "v");
    EXPECT_EQ(ini.ReadString("small", "k7", "?"), "upper"); // k7=upper sorts before k7=v7
    EXPECT_EQ(ini.ReadString("small", "K7", "?"), "again");
    EXPECT_EQ(ini.ReadString("small", "ab=1", "?"), "2");
    EXPECT_EQ(ini.ReadString("small", "a", "?"), "second");
}

TEST(IniKeyIndex, SectionsOf62To66LinesAroundTheThresholdFindEveryKey) {
    // A disc of 58 tracks makes a section of exactly 64 lines, where the
    // sorting of small sections and the index of large ones meet (found by
    // fuzzing: every key of such a section read as missing).
    const TIni disc = TIni::FromPath(TUNEFOLIO_FIXTURES "/catalogue/sixty-four-lines.ini");
    // Fatal, because with any other number of lines the fixture would no longer sit on the
    // boundary and the checks below would prove nothing about it.
    ASSERT_EQ(disc.Sections().at(0).Lines.size(), 64u);
    EXPECT_EQ(disc.ReadString("5C1F0A3B", "artist", "?"), "Long Player");
    EXPECT_EQ(disc.ReadInteger("5C1F0A3B", "numtracks", 0), 58);
    // Track keys count from 0, so the last of 58 tracks has the key 57.
    EXPECT_EQ(disc.ReadString("5C1F0A3B", "57", "?"), "Part 58");
    for (int lines = 62; lines <= 66; ++lines) {
        std::string file = "[s]\r\n";
        // Numbers without padding sort as text, k10 before k2, so the file order is not the sorted
        // order and the sorting has work to do.
        for (int i = 0; i < lines; ++i)
            file += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
        const TIni ini = TIni::FromBytes(file);
        for (int i = 0; i < lines; ++i)
            EXPECT_EQ(ini.ReadString("s", "k" + std::to_string(i), "?"), "v" + std::to_string(i)) << lines;
        // "k" begins every key here but is none of them: a match needs the = directly after the
        // key.
        EXPECT_EQ(ini.ReadString("s", "k", "?"), "?") << lines;
    }
}

struct IntegerCase {
    const char* Text;
    std::int32_t Expected; // with the default 77
};

TEST(IniIntegers, ValidTextsAndTheDefault) {
    // Decimal texts must fit a signed 32-bit integer, so 2147483648 gives the default. Hexadecimal
    // ones may use all 32 bits: 0XFFFFFFFF is -1, while the nine digits of $123456789 are too
    // many. Leading blanks are skipped but a leading tab is not, and "1 " is valid because the
    // reader drops trailing blanks from a value.
    const IntegerCase cases[] = {
        {"12", 12},
        {"   12", 12},
        {"+5", 5},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 77},
        {"12abc", 77},
        {"", 77},
        {"-", 77},
        {"1 ", 1},
        {"$10", 16},
        {"x1F", 31},
        {"X1f", 31},
        {"0x10", 16},
        {"0XFFFFFFFF", -1},
        {"$123456789", 77},
        {"0x", 77},
        {"-$1", 77},
        {"\t1", 77},
        {"1.0", 77},
    };
    for (const IntegerCase& c : cases) {
        const TIni ini = TIni::FromBytes(std::string("[s]\r\nn=") + c.Text + "\r\n");
        EXPECT_EQ(ini.ReadInteger("s", "n", 77), c.Expected) << '"' << c.Text << '"';
    }
    // Here the key itself is missing, unlike the row with an empty text above, and the default
    // comes back as given, negative or not.
    const TIni none = TIni::FromBytes("[s]\r\n");
    EXPECT_EQ(none.ReadInteger("s", "n", -3), -3);
}

TEST(IniBools, NonZeroIsSetAndNonIntegersGiveTheDefault) {
    const TIni ini = TIni::FromBytes("[s]\r\na=-1\r\nb=0\r\nc=true\r\nd=2\r\n");
    EXPECT_TRUE(ini.ReadBool("s", "a", false));
    EXPECT_FALSE(ini.ReadBool("s", "b", true));
    // "true" is not an integer, so the word has no meaning of its own; asking with both defaults
    // shows that the answer is the default each time.
    EXPECT_TRUE(ini.ReadBool("s", "c", true));
    EXPECT_FALSE(ini.ReadBool("s", "c", false));
    EXPECT_TRUE(ini.ReadBool("s", "d", false));
    EXPECT_TRUE(ini.ReadBool("s", "missing", true));
}

TEST(IniLocating, CurrentDirectoryFirstThenTheWindowsFolder) {
    TTempDir current;
    TWindowsFolder windows;
    windows.Write("cdplayer.ini", "[w]\r\n");
    // Declared after the folder it enters, so it is destroyed before that folder is.
    TChangeDir into(current.Path());
    {
        const TIni ini("cdplayer.ini");
        EXPECT_TRUE(ini.Opened());
        EXPECT_EQ(SectionNames(ini), std::vector<std::string>{"w"});
        // FileName holds the full path of the file that was found, not the bare name passed in.
        EXPECT_EQ(ini.FileName, windows.FileName("cdplayer.ini"));
    }
    // The file in the Windows folder is still there, so the next reader has to choose between the
    // two.
    current.Write("cdplayer.ini", "[c]\r\n");
    {
        const TIni ini("cdplayer.ini");
        EXPECT_EQ(SectionNames(ini), std::vector<std::string>{"c"});
        // Built from current_path() because the system may spell the directory differently from
        // current.Path(), for example where a symbolic link leads to it.
        EXPECT_EQ(ini.FileName, (std::filesystem::current_path() / "cdplayer.ini").string());
    }
}

// Windows ignores the case of file names: a database copied from a FAT stick,
// or kept by a CD player under Wine, may be CDPLAYER.INI. The exact name
// first, then the first in byte order.
TEST(IniLocating, TheNameInAnyLetterCase) {
    TTempDir current;
    TWindowsFolder windows;
    windows.Write("CDPlayer.INI", "[w]\r\n");
    TChangeDir into(current.Path());
    EXPECT_EQ(SectionNames(TIni("cdplayer.ini")), std::vector<std::string>{"w"});
    // Folder order outranks spelling: a name in another letter case in the current directory wins
    // over the Windows folder.
    current.Write("CDPLAYER.INI", "[upper]\r\n");
    {
        const TIni ini("cdplayer.ini");
        EXPECT_EQ(SectionNames(ini), std::vector<std::string>{"upper"});
#ifndef _WIN32
        EXPECT_EQ(ini.FileName, (std::filesystem::current_path() / "CDPLAYER.INI").string());
        // Kept from Windows, where this name and CDPLAYER.INI are one file and the write would
        // replace [upper] rather than add a second candidate.
        current.Write("CdPlayer.ini", "[mixed]\r\n");
        EXPECT_EQ(SectionNames(TIni("cdplayer.ini")), std::vector<std::string>{"upper"}); // 'D' < 'd'
#endif
    }
    // In byte order the lower-case name comes after both others, so only the rule that the exact
    // name goes first can select it.
    current.Write("cdplayer.ini", "[exact]\r\n");
    EXPECT_EQ(SectionNames(TIni("cdplayer.ini")), std::vector<std::string>{"exact"});
}

TEST(IniLocating, NothingFoundOrADirectoryGivesAnEmptyReader) {
    TTempDir current;
    const TWindowsFolder windows;
    TChangeDir into(current.Path());
    const TIni absent("cdplayer.ini");
    EXPECT_FALSE(absent.Opened());
    EXPECT_TRUE(absent.Sections().empty());
    // When nothing is found, FileName still names a place: the file as it would stand in the
    // Windows folder.
    EXPECT_EQ(absent.FileName, windows.FileName("cdplayer.ini"));

    // The name now exists in the current directory but has no bytes to read; the reader must come
    // out empty, as for a missing file.
    std::filesystem::create_directory(current.Path() / "cdplayer.ini");
    const TIni directory("cdplayer.ini");
    EXPECT_FALSE(directory.Opened());
    EXPECT_EQ(directory.SectionCount(), 0);
}

TEST(IniLocating, AnOverlongPrefixIsNotFound) {
    TTempDir current;
    const TWindowsFolder windows; // held: no other test's file stands there meanwhile
    const std::string longPrefix = "/" + std::string(300, 'p');
    // Set after the Windows folder is prepared, so this prefix of 301 characters is the one in
    // force when the reader looks for its file.
    TSetEnv wine("WINEPREFIX", longPrefix.c_str());
    TChangeDir into(current.Path());
    const TIni ini("cdplayer.ini");
    EXPECT_FALSE(ini.Opened());
}

} // namespace
