// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The text exports are made in blocks of records (of sections) on all cores
// and written in order: their bytes must be those of one thread, for any
// number of threads and wherever the blocks are cut. (What the records hold
// is read back by the consumers themselves: tests/cli/check_export.py.)
#include "report/Export.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using testing_support::CatalogueOf;

// Some 13,000 records and 6,000 sections, half of them an artist's: several
// blocks and several rounds of them on any count of threads below. Texts in Windows-1252 with
// characters that JSON escapes, discs without slots, slots without names,
// and a section repeated far from its first.
std::string ManyDiscs() {
    std::string bytes;
    for (int i = 0; i < 6000; ++i) {
        const std::string n = std::to_string(i);
        bytes += "[D" + n + "]\r\nartist=Caf\xE9 " + std::to_string(i % 2) + "\r\ntitle=\"T\" " + n +
                 " \\ \x01\tend\r\nnumtracks=" + std::to_string(i % 5) + "\r\n0=na\xEFve\r\n2=z \"<&>\"\r\n";
    }
    bytes += "[D5]\r\nartist=Other\r\ntitle=Again\r\nnumtracks=1\r\n";
    return bytes;
}

std::string Export(const FOLIODB& catalogue, const TExportOptions& options, const char* threads) {
    const testing_support::TSetEnv count("TUNEFOLIO_THREADS", threads);
    std::ostringstream out;
    EXPECT_TRUE(WriteExport(catalogue, options, out));
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ExportBlocks, TheBytesDependOnTheRecordsAlone) {
    const auto catalogue = CatalogueOf(ManyDiscs());
    const TArtist* const artist = catalogue->FindArtist("Caf\xE9 1");
    ASSERT_NE(artist, nullptr);
    const TExportFormat formats[] = {TExportFormat::Csv,       TExportFormat::Tsv,
                                     TExportFormat::Json,      TExportFormat::Jsonl,
                                     TExportFormat::DiscsJson, TExportFormat::DiscsJsonl};
    for (const TExportFormat format : formats) {
        for (const TArtist* scope : {static_cast<const TArtist*>(nullptr), artist}) {
            TExportOptions walked;
            walked.Format = format;
            walked.Artist = scope;
            // The same records as a search hands them on: walked once, from the start.
            TExportOptions listed = walked;
            listed.Artist = nullptr;
            listed.Tracks = [&catalogue, scope](const TSlotSink& sink) {
                for (const TArtist& each : catalogue->Artists)
                    if (scope == nullptr || &each == scope)
                        for (const TCD& disc : each.CDs)
                            for (std::size_t slot = 0; slot < std::max<std::size_t>(disc.Tracks.size(), 1);
                                 ++slot)
                                sink(each, disc, slot);
            };
            const std::string expected = Export(*catalogue, walked, "1");
            const auto name = std::string(ExportFormatEntry(format).Name) + (scope ? ", an artist" : "");
            EXPECT_GT(expected.size(), 100000u) << name;
            for (const char* threads : {"2", "3", "5", "16"})
                EXPECT_EQ(Export(*catalogue, walked, threads), expected) << name << " on " << threads;
            EXPECT_EQ(Export(*catalogue, listed, "3"), expected) << name << ", listed";
        }
    }
}

// The array is the lines' objects joined by commas, however the blocks cut
// them: no separator lost or doubled where one block ends and the next begins.
TEST(ExportBlocks, TheArrayHoldsTheLinesInOrder) {
    const auto catalogue = CatalogueOf(ManyDiscs());
    const struct {
        TExportFormat Array, Lines;
        std::size_t Count;
        std::string FirstOfLast; // how the last object begins: the repeated section's
    } cases[] = {
        {TExportFormat::Json, TExportFormat::Jsonl, 13201,
         "{\"artist\":\"Caf\xC3\xA9 1\",\"title\":\"\\\"T\\\" 5 \\\\ \\u0001\\tend\""},
        {TExportFormat::DiscsJson, TExportFormat::DiscsJsonl, 6001, "{\"section\":\"D5\",\"repeated\":true"},
    };
    for (const auto& c : cases) {
        TExportOptions options;
        options.Format = c.Lines;
        const std::vector<std::string> lines = Lines(Export(*catalogue, options, "3"));
        ASSERT_EQ(lines.size(), c.Count);
        EXPECT_EQ(lines.back().substr(0, c.FirstOfLast.size()), c.FirstOfLast);
        std::string joined = "[";
        for (std::size_t i = 0; i < lines.size(); ++i)
            joined += (i == 0 ? "\n" : ",\n") + lines[i];
        joined += "\n]\n";
        options.Format = c.Array;
        EXPECT_EQ(Export(*catalogue, options, "3"), joined);
    }
}

#ifndef _WIN32
// A full disk met by the thread that writes the blocks is the export's failure.
TEST(ExportBlocks, AFullDeviceIsReported) {
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    const auto catalogue = CatalogueOf(ManyDiscs());
    const testing_support::TSetEnv count("TUNEFOLIO_THREADS", "2");
    for (const TExportFormat format : {TExportFormat::Json, TExportFormat::DiscsJsonl}) {
        TExportOptions options;
        options.Format = format;
        std::error_code error;
        EXPECT_FALSE(WriteExport(*catalogue, options, "/dev/full", error));
        EXPECT_EQ(error, std::make_error_code(std::errc::no_space_on_device));
    }
}
#endif

} // namespace
