// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The HTML report: its exact bytes, the escaping of catalogue text, and what
// a report that cannot be written leaves behind.
#include "report/Report.h"
#include "report/PresetName.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;
using testing_support::CatalogueOf;
using testing_support::ReadFile;
using testing_support::TTempDir;

const fs::path Fixtures = fs::path(TUNEFOLIO_FIXTURES) / "report";

std::unique_ptr<FOLIODB> FixtureCatalogue(const char* name) {
    return CatalogueOf(ReadFile(Fixtures / name));
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

const std::string HeadAndFoot = "<HTML>\r\n<BODY bgcolor=\"#FFFFFF\">\r\n<FONT SIZE=\"2\" "
                                "FACE=\"ARIAL\">\r\n<P>\r\n\r\n</FONT></BODY>\r\n</HTML>";

TEST(Report, NothingToReportGivesTheHeadAndTheFoot) {
    TTempDir dir;
    const auto empty = CatalogueOf("");
    const auto small = FixtureCatalogue("small.ini");
    const fs::path file = dir.Path() / "r.html";

    ASSERT_TRUE(WriteReport(*empty, file.string()));
    EXPECT_EQ(ReadFile(file), HeadAndFoot);
    ASSERT_TRUE(WriteArtistReport(*empty, "", file.string()));
    EXPECT_EQ(ReadFile(file), HeadAndFoot);
    for (const char* stranger : {"Nobody", "band", "Band "}) {
        ASSERT_TRUE(WriteArtistReport(*small, stranger, file.string()));
        EXPECT_EQ(ReadFile(file), HeadAndFoot) << stranger;
    }
}

// small.ini: an artist with three discs (track names set, empty, missing), one
// with a single disc whose first two names are empty, and discs without artist.
TEST(Report, AllArtistsByteForByte) {
    TTempDir dir;
    const fs::path file = dir.Path() / "all.html";
    ASSERT_TRUE(WriteReport(*FixtureCatalogue("small.ini"), file.string()));
    EXPECT_EQ(ReadFile(file), ReadFile(Fixtures / "small-all.html"));
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"all.html"});
}

TEST(Report, OneArtistByteForByte) {
    const auto small = FixtureCatalogue("small.ini");
    const struct {
        const char* Artist;
        const char* Golden;
    } cases[] = {{"Band", "small-band.html"}, {"Solo", "small-solo.html"}, {"", "small-nameless.html"}};
    TTempDir dir;
    const fs::path file = dir.Path() / "one.html";
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteArtistReport(*small, c.Artist, file.string())) << c.Artist;
        EXPECT_EQ(ReadFile(file), ReadFile(Fixtures / c.Golden)) << c.Artist;
    }
}

// Names, titles, sections and tracks full of markup characters come out as
// text, and every link still names an anchor of the same value.
TEST(Report, CatalogueTextIsEscapedAndLinksReachTheirAnchors) {
    TTempDir dir;
    const fs::path file = dir.Path() / "hostile.html";
    const auto hostile = FixtureCatalogue("hostile.ini");
    ASSERT_TRUE(WriteReport(*hostile, file.string()));
    const std::string report = ReadFile(file);
    EXPECT_EQ(report, ReadFile(Fixtures / "hostile-all.html"));

    std::set<std::string> anchors, links;
    const std::regex anchor("<A NAME=\"([^\"]*)\">"), link("<A HREF=\"#([^\"]*)\">");
    for (std::sregex_iterator it(report.begin(), report.end(), anchor), end; it != end; ++it)
        anchors.insert((*it)[1]);
    for (std::sregex_iterator it(report.begin(), report.end(), link), end; it != end; ++it)
        links.insert((*it)[1]);
    EXPECT_EQ(links.size(), 6u); // three artists, three discs
    EXPECT_EQ(links, anchors);
    // No tag but the report's own: every "<" opens one of its own kinds.
    const std::regex tag("<(/?)([A-Za-z0-9]*)");
    const std::set<std::string> own = {"HTML", "BODY", "FONT", "P", "A", "B", "BR", "H4"};
    for (std::sregex_iterator it(report.begin(), report.end(), tag), end; it != end; ++it)
        EXPECT_TRUE(own.count((*it)[2])) << (*it)[0];
}

TEST(Report, AReportReplacesTheFileAndKeepsItsModeAndLinks) {
    TTempDir dir;
    const auto small = FixtureCatalogue("small.ini");
    const fs::path real = dir.Write("real.html", "earlier");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteReport(*small, real.string()));
    ASSERT_TRUE(WriteArtistReport(*small, "Solo", real.string()));
    EXPECT_EQ(ReadFile(real), ReadFile(Fixtures / "small-solo.html"));
#ifndef _WIN32
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const fs::path link = dir.Path() / "link.html";
    fs::create_symlink(real, link);
    ASSERT_TRUE(WriteArtistReport(*small, "Band", link.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), ReadFile(Fixtures / "small-band.html"));
#endif
    EXPECT_EQ(FilesIn(dir.Path()).count("real.html"), 1u);
    EXPECT_LE(FilesIn(dir.Path()).size(), 2u); // nothing left over beside them
}

TEST(ReportFailure, NoPlaceToWriteIsReportedAndLeavesNothing) {
    TTempDir dir;
    const auto small = FixtureCatalogue("small.ini");
    fs::create_directory(dir.Path() / "folder");
    const struct {
        std::string Path;
        std::errc Reason;
    } cases[] = {
        {(dir.Path() / "missing" / "r.html").string(), std::errc::no_such_file_or_directory},
        {(dir.Path() / "folder").string(), std::errc::is_a_directory},
        {"", std::errc::no_such_file_or_directory},
    };
    for (const auto& c : cases) {
        std::error_code error;
        EXPECT_FALSE(WriteReport(*small, c.Path, error)) << c.Path;
        EXPECT_EQ(error, std::make_error_code(c.Reason)) << c.Path;
        error.clear();
        EXPECT_FALSE(WriteArtistReport(*small, "Band", c.Path, error)) << c.Path;
        EXPECT_EQ(error, std::make_error_code(c.Reason)) << c.Path;
    }
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));
}

#ifndef _WIN32
// A device holds no earlier report and must not be replaced by a file: the
// report goes into it, and a full one is a failure.
TEST(ReportFailure, AFullDeviceIsReportedAndStaysADevice) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    std::error_code error;
    EXPECT_FALSE(WriteReport(*FixtureCatalogue("small.ini"), "/dev/full", error));
    EXPECT_EQ(error, std::make_error_code(std::errc::no_space_on_device));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(WriteReport(*FixtureCatalogue("small.ini"), "/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(ReportFailure, AWriteThatFailsHalfWayKeepsTheEarlierFile) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += "[D" + std::to_string(i) + "]\r\nartist=A" + std::to_string(i % 20) +
                 "\r\ntitle=T\r\nnumtracks=1\r\n0=x\r\n";
    const auto big = CatalogueOf(bytes);
    TTempDir dir;
    const fs::path file = dir.Write("r.html", "earlier report");
    std::error_code error, artistError;
    bool written = true, artistWritten = true;
    {
        testing_support::TFileSizeLimit limit(4096);
        if (!limit.Applied) GTEST_SKIP() << "the file-size limit cannot be set here";
        written = WriteReport(*big, file.string(), error);
        artistWritten = WriteArtistReport(*big, "A7", file.string(), artistError);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, std::make_error_code(std::errc::file_too_large));
    EXPECT_FALSE(artistWritten); // a hundred discs, past the limit as well
    EXPECT_EQ(artistError, std::make_error_code(std::errc::file_too_large));
    EXPECT_EQ(ReadFile(file), "earlier report");
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"r.html"});
}
#endif

TEST(ReportPresetName, TheArtistsNameWithNoWayIntoAnotherFolder) {
    EXPECT_EQ(AllArtistsPresetName, "CD Report");
    const struct {
        const char* Artist;
        const char* Preset;
    } cases[] = {
        {"Abba", "Abba Report"},
        {"AC/DC", "AC_DC Report"},
        {"/", "_ Report"},
        {"Caf\xE9  & Co.", "Caf\xE9  & Co. Report"},
        {"Mr. Big", "Mr. Big Report"},
        // No name that hides or starts with a blank:
        {"", "Report"},
        {" ", "Report"},
        {".38 Special", "38 Special Report"},
        {" . .x. ", "x.  Report"},
        {"..\\..\\x", "_.._x Report"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArtistPresetName(c.Artist, platform::TCodePage::Windows1252()), c.Preset) << c.Artist;
#ifdef _WIN32
    EXPECT_EQ(ArtistPresetName("Who? \"Me\" <a|b>:*", platform::TCodePage::Windows1252()),
              "Who_ _Me_ _a_b___ Report");
#else
    EXPECT_EQ(ArtistPresetName("Who? \"Me\" <a|b>:*", platform::TCodePage::Windows1252()),
              "Who? \"Me\" <a|b>:* Report");
#endif
}

// In a double-byte page a trail byte may be 0x5C or 0x7C: part of its
// character, not a "\" or a "|" (ソ is 0x83 0x5C, ポ 0x83 0x7C, 表 0x95 0x5C).
TEST(ReportPresetName, DoubleByteCharactersStayWhole) {
    const platform::TCodePage& page = *platform::TCodePage::Find(932);
    const struct {
        const char* Artist;
        const char* Preset;
    } cases[] = {
        {"\x83\x5C\x83\x6A\x81\x5B", "\x83\x5C\x83\x6A\x81\x5B Report"},
        {"\x83\x7C\x83\x62\x83\x76", "\x83\x7C\x83\x62\x83\x76 Report"},
        {"\x95\x5C/\\", "\x95\x5C__ Report"},
        {"a\x83", "a\x83 Report"}, // a lead byte at the end stands alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArtistPresetName(c.Artist, page), c.Preset)
            << testing::PrintToString(std::string(c.Artist));
    EXPECT_EQ(ArtistPresetName("\x83\x5C/", platform::TCodePage::Windows1252()), "\x83__ Report");
}

} // namespace
