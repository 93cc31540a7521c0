// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The reader's and the loader's quirks as file pairs: each
// tests/fixtures/catalogue/NAME.ini beside NAME.out, which holds what
// `tunefolio-cli --raw tree` and `tunefolio-cli --raw summary` print for it,
// compared byte for byte. A new quirk is a new pair, not new code here.
//
// After a deliberate change of what the programs print, rewrite the .out
// files with tools/regen-catalogue-golden (this test, with
// TUNEFOLIO_REGENERATE_GOLDEN=1 set) and review the difference.
#include "CliRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

using testing_support::ReadFile;
using testing_support::RunTool;
using testing_support::TRun;

const std::filesystem::path Folder = TUNEFOLIO_FIXTURES "/catalogue";

// Each command's output under the command line that made it; a failure or
// a message would be shown too, though none of the pairs should have one.
std::string Printed(const std::filesystem::path& ini) {
    std::string printed;
    for (const char* command : {"tree", "summary"}) {
        const TRun run = RunTool({"--raw", "--db", ini.string(), command});
        printed += std::string("$ tunefolio-cli --raw ") + command + '\n' + run.Out;
        if (run.Status != 0 || !run.Err.empty())
            printed += "exit " + std::to_string(run.Status) + ", stderr: " + run.Err + '\n';
    }
    return printed;
}

std::vector<std::string> FilesWithExtension(const char* extension) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CatalogueGolden : public testing::TestWithParam<std::string> {};

TEST_P(CatalogueGolden, PrintsWhatItsOutFileHolds) {
    const std::filesystem::path ini = Folder / (GetParam() + ".ini");
    const std::filesystem::path out = Folder / (GetParam() + ".out");
    const std::string printed = Printed(ini);
    if (std::getenv("TUNEFOLIO_REGENERATE_GOLDEN") != nullptr) {
        std::ofstream(out, std::ios::binary) << printed;
        std::cout << "wrote " << out.string() << '\n';
    }
    ASSERT_TRUE(std::filesystem::exists(out)) << out << " is missing";
    EXPECT_EQ(printed, ReadFile(out)) << "for " << ini;
}

INSTANTIATE_TEST_SUITE_P(Pairs, CatalogueGolden, testing::ValuesIn(FilesWithExtension(".ini")),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; },
                                 '_');
                             return name;
                         });

// An output left without its input checks nothing; a file of any other kind
// is not read at all.
TEST(CatalogueGoldenFolder, HoldsOnlyPairs) {
    EXPECT_EQ(FilesWithExtension(".out"), FilesWithExtension(".ini"));
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
        const auto extension = entry.path().extension();
        EXPECT_TRUE(extension == ".ini" || extension == ".out" || entry.path().filename() == ".gitattributes")
            << entry.path();
    }
}

} // namespace
