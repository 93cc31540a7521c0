// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The workbook export: how a text goes into a cell, and what an export that
// cannot be written leaves behind. (What the cells hold is read back by the
// spreadsheet readers themselves: tests/export/check_xlsx.py.)
#include "report/Export.h"
#include "report/TOutputFile.h"
#include "report/XlsxText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using testing_support::CatalogueOf;
using testing_support::ReadFile;
using testing_support::TTempDir;

TEST(XlsxCellText, ControlsAndWhatLooksLikeAnEscapeAreEscaped) {
    const struct {
        std::string Text, Cell;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"tab\tand LF\nstay", "tab\tand LF\nstay"},
        {"cr\rlf", "cr_x000D_lf"}, // XML would read a CR as LF
        {"\x01\x1F\x1B[2J", "_x0001__x001F__x001B_[2J"},
        {std::string("a\0b", 3), "a_x0000_b"},
        {"\x7F and \xC2\x81 are characters of XML", "\x7F and \xC2\x81 are characters of XML"},
        {"_x0041_", "_x005F_x0041_"},
        {"__x00aF__", "__x005F_x00aF__"},
        {"_x005F_", "_x005F_x005F_"},
        {"_x0041", "_x0041"},
        {"_x004G_", "_x004G_"},
        {"_X0041_", "_X0041_"},
        {"_x_x0041_", "_x_x005F_x0041_"},
        {"\xEF\xBF\xBE|\xEF\xBF\xBF|\xEF\xBF\xBD", "_xFFFE_|_xFFFF_|\xEF\xBF\xBD"},
        {"=HYPERLINK(\"x\")", "=HYPERLINK(\"x\")"},
        {"Caf\xC3\xA9 \xE5\x91\xA8", "Caf\xC3\xA9 \xE5\x91\xA8"},
    };
    for (const auto& c : cases) {
        std::string cell = "kept ";
        AppendCellText(c.Text, cell);
        EXPECT_EQ(cell, "kept " + c.Cell) << c.Text;
    }
}

TEST(XlsxCellText, WideCharactersTakeTwoColumns) {
    const struct {
        const char* Text;
        std::size_t Columns;
    } cases[] = {
        {"", 0},
        {"Abba", 4},
        {"Caf\xC3\xA9", 4},
        {"\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6", 6}, // 周杰伦
        {"\xEF\xBD\xB6\xEF\xBE\x80", 2},             // half-width katakana ｶﾀ
        {"\xEF\xBC\xA1\xEF\xBC\xA2", 4},             // fullwidth ＡＢ
        {"\xED\x95\x9C\xEA\xB8\x80 1", 6},           // 한글 1
        {"\xF0\xA0\x80\x80\xF0\x9F\x8E\xB5", 3},     // a CJK extension B ideograph, a note
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextColumns(c.Text), c.Columns) << c.Text;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TExportOptions Workbook() {
    TExportOptions options;
    options.Format = TExportFormat::Xlsx;
    return options;
}

const char* const Small = "[1]\r\nartist=Band\r\ntitle=First\r\nnumtracks=2\r\n0=One\r\n1=Two\r\n";

TEST(XlsxExport, AWorkbookReplacesTheFileAndKeepsItsMode) {
    TTempDir dir;
    const fs::path file = dir.Write("all.xlsx", "earlier");
#ifndef _WIN32
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    std::error_code error;
    ASSERT_TRUE(WriteExport(*CatalogueOf(Small), Workbook(), file.string(), error)) << error.message();
    EXPECT_EQ(ReadFile(file).substr(0, 4), "PK\x03\x04");
#ifndef _WIN32
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"all.xlsx"}); // no work files left
}

TEST(XlsxExportFailure, NoPlaceToWriteIsReportedAndLeavesNothing) {
    TTempDir dir;
    fs::create_directory(dir.Path() / "folder");
    const fs::path database = dir.Write("cdplayer.ini", Small);
    auto catalogue = CatalogueOf(Small);
    catalogue->Source = platform::RegularFileIdentity(database.string());
    const struct {
        std::string Path;
        std::error_code Reason;
    } cases[] = {
        {(dir.Path() / "missing" / "r.xlsx").string(),
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {(dir.Path() / "folder").string(), std::make_error_code(std::errc::is_a_directory)},
        {"", std::make_error_code(std::errc::no_such_file_or_directory)},
        {database.string(), DatabaseTargetError()},
    };
    for (const auto& c : cases) {
        std::error_code error;
        EXPECT_FALSE(WriteExport(*catalogue, Workbook(), c.Path, error)) << c.Path;
        EXPECT_EQ(error, c.Reason) << c.Path << ": " << error.message();
    }
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"cdplayer.ini", "folder"}));
    EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));
    EXPECT_EQ(ReadFile(database), Small);
}

// The workbook's rows are cut into blocks deflated on all cores: the bytes
// must not depend on the number of threads, nor on whether the records come
// from the catalogue (walked from any block) or from a list of slots (a
// search's results, walked once), for the whole catalogue and for an artist.
TEST(XlsxExport, TheBytesDependOnTheRecordsAlone) {
    std::string bytes;
    for (int i = 0; i < 6000; ++i) // some 14,000 records: several blocks
        bytes += "[D" + std::to_string(i) + "]\r\nartist=A" + std::to_string(i % 7) + "\r\ntitle=T" +
                 std::to_string(i) + "\r\nnumtracks=" + std::to_string(i % 5) + "\r\n0=x\r\n2=z <&>\r\n";
    const auto catalogue = CatalogueOf(bytes);
    const testing_support::TSetEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
    TTempDir dir;
    const auto workbook = [&](const TExportOptions& options, const char* threads) {
        const testing_support::TSetEnv count("TUNEFOLIO_THREADS", threads);
        const fs::path file = dir.Path() / "w.xlsx";
        std::error_code error;
        EXPECT_TRUE(WriteExport(*catalogue, options, file.string(), error)) << error.message();
        return ReadFile(file);
    };
    for (const TArtist* artist : {static_cast<const TArtist*>(nullptr), catalogue->FindArtist("A3")}) {
        TExportOptions walked = Workbook();
        walked.Artist = artist;
        TExportOptions listed = Workbook();
        listed.Tracks = [&catalogue, artist](const TSlotSink& sink) {
            for (const TArtist& each : catalogue->Artists)
                if (artist == nullptr || &each == artist)
                    for (const TCD& disc : each.CDs)
                        for (std::size_t slot = 0; slot < std::max<std::size_t>(disc.Tracks.size(), 1);
                             ++slot)
                            sink(each, disc, slot);
        };
        const std::string expected = workbook(walked, "1");
        EXPECT_GT(expected.size(), 10000u);
        EXPECT_EQ(workbook(walked, "3"), expected);
        EXPECT_EQ(workbook(walked, "16"), expected);
        EXPECT_EQ(workbook(listed, "1"), expected);
        EXPECT_EQ(workbook(listed, "5"), expected);
    }
}

#ifndef _WIN32
// A device takes the workbook as it is made, and nothing goes to the
// temporary folder; a full one is a failure.
TEST(XlsxExportFailure, AFullDeviceIsReported) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    TTempDir temporary;
    const testing_support::TSetEnv folder("TMPDIR", temporary.Path().c_str());
    std::error_code error;
    EXPECT_FALSE(WriteExport(*CatalogueOf(Small), Workbook(), "/dev/full", error));
    EXPECT_EQ(error, std::make_error_code(std::errc::no_space_on_device));
    EXPECT_TRUE(WriteExport(*CatalogueOf(Small), Workbook(), "/dev/null", error)) << error.message();
    EXPECT_TRUE(fs::is_empty(temporary.Path()));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(XlsxExportFailure, AWriteThatFailsHalfWayKeepsTheEarlierFile) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "[D" + std::to_string(i) + "]\r\nartist=A" + std::to_string(i % 20) +
                 "\r\ntitle=T\r\nnumtracks=2\r\n0=x" + std::to_string(i) + "\r\n1=y\r\n";
    const auto big = CatalogueOf(bytes);
    TTempDir dir;
    const fs::path file = dir.Write("r.xlsx", "earlier export");
    std::error_code error;
    bool written = true;
    {
        testing_support::TFileSizeLimit limit(4096);
        if (!limit.Applied) GTEST_SKIP() << "the file-size limit cannot be set here";
        written = WriteExport(*big, Workbook(), file.string(), error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, std::make_error_code(std::errc::file_too_large)) << error.message();
    EXPECT_EQ(ReadFile(file), "earlier export");
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"r.xlsx"});
}
#endif

} // namespace
