// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The code page a file's text shows: a few names in each page's languages,
// Western text in 1252 whatever the system's page, junk and ties to the
// system's page, and undefined characters ruling a page out.
#include "platform/CodePageFromText.h"
#include "TestSupport.h"
#include "platform/FileCodePage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A small database of these names (UTF-8) in the page.
std::string Database(unsigned page, std::initializer_list<std::string_view> names) {
    std::string utf8 = "[1]\r\n";
    int key = 0;
    for (const std::string_view name : names)
        utf8 +=
            (key == 0 ? std::string("artist") : std::to_string(key - 1)) + "=" + std::string(name) + "\r\n",
            ++key;
    std::string bytes;
    EXPECT_TRUE(platform::Utf8ToAnsi(*platform::TCodePage::Find(page), utf8, bytes));
    EXPECT_EQ(bytes.find('?'), std::string::npos) << "a name the page cannot hold";
    return bytes;
}

TEST(CodePageFromText, EachPageFromAFewNames) {
    const struct {
        unsigned Page;
        std::initializer_list<std::string_view> Names;
    } cases[] = {
        {1252, {"Björk", "Début", "Venus as a Boy"}},
        {1252, {"Benedikt Gräfe", "Frühlingslieder"}},
        {1252, {"Joaquín Sabina", "Y nos dieron las diez", "Contigo"}},
        {1252, {"Lucio Dalla", "Così è la vita", "Più di così"}},
        {1250, {"Czesław Niemen", "Dziwny jest ten świat", "Pamiętam ciebie z tamtych lat"}},
        {1250, {"Karel Gott", "Řeka lásky", "Půlnoční vlak", "Když muž se ženou snídá"}},
        {1251, {"Алёна Журавлёва", "Песни о любви", "Белая ночь"}},
        {1251, {"Океан Ельзи", "Без бою", "Відпусти"}},
        {1253, {"Χαρούλα Αλεξίου", "Τα τσιγάρα", "Η αγάπη θέλει δύο"}},
        {1254, {"Sezen Aksu", "Gülümse", "Şarkı söylemek lazım"}},
        {1255, {"אריק איינשטיין", "אני ואתה", "עוף גוזל"}},
        {1256, {"فيروز", "نسم علينا الهوى", "زهرة المدائن"}},
        {1257, {"Andrius Mamontovas", "Saulės miestas", "Pabėgimas", "Žalioji giria"}},
        // Vietnamese as 1258 holds it: a letter and combining tone marks.
        {1258,
         {"Tri\u0323nh Công Sơn", "Diê\u0303m xưa", "Ha\u0323 tră\u0301ng",
          "Nhơ\u0301 mu\u0300a thu Ha\u0300 Nô\u0323i"}},
        {874, {"สุนทราภรณ์", "รักเธอเสมอ", "ลมหนาว"}},
        {932, {"美空ひばり", "川の流れのように", "愛燦燦"}},
        {936, {"周杰伦", "叶惠美", "晴天", "东风破"}},
        {949, {"조용필", "친구여", "그 겨울의 찻집"}},
        {950, {"鄧麗君", "月亮代表我的心", "甜蜜蜜"}},
    };
    for (const auto& c : cases) {
        const std::string bytes = Database(c.Page, c.Names);
        for (const unsigned system : {1252u, 1251u, 932u}) {
            const platform::TTextCodePage found = platform::FindTextCodePage(bytes, system);
            EXPECT_EQ(found.CodePage.value_or(0), c.Page)
                << *c.Names.begin() << " on a system of " << system << ", cheapest "
                << (found.Costs.empty() ? 0 : found.Costs.front().CodePage);
            // Weighed on threads: every candidate's cost as on one, in the same order.
            const platform::TTextCodePage shared = platform::FindTextCodePage(bytes, system, 4);
            EXPECT_EQ(shared.CodePage, found.CodePage) << *c.Names.begin();
            ASSERT_EQ(shared.Costs.size(), found.Costs.size()) << *c.Names.begin();
            for (std::size_t i = 0; i < found.Costs.size(); ++i) {
                EXPECT_EQ(shared.Costs[i].CodePage, found.Costs[i].CodePage) << *c.Names.begin() << " #" << i;
                EXPECT_EQ(shared.Costs[i].Cost, found.Costs[i].Cost) << *c.Names.begin() << " #" << i;
                EXPECT_STREQ(shared.Costs[i].Language, found.Costs[i].Language)
                    << *c.Names.begin() << " #" << i;
            }
        }
    }
}

TEST(CodePageFromText, NothingClearGoesToTheSystemsPage) {
    const testing_support::TSetEnv all("LC_ALL", "ru_RU.UTF-8");
    // 1251 from the locale; on Windows GetACP's, whatever the environment.
    const unsigned system = platform::SystemCodePage().Number();
    const struct {
        std::string_view Bytes;
        unsigned Expected;
    } cases[] = {
        {"[1]\r\nartist=ABBA\r\n", system},               // pure ASCII
        {"[1]\r\nartist=x\x81y\r\n", system},             // one stray byte reads as nothing anywhere
        {"[1]\r\nartist=Caf\xE9\r\n", 1252},              // a Western word: 1252 on any system
        {"[1]\r\nartist=\xC1\xEE\xF0\xE8\xF1\r\n", 1251}, // Борис
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DecideFileText(c.Bytes, platform::AutoCodePage).CodePage->Number(), c.Expected)
            << testing::PrintToString(std::string(c.Bytes));
}

TEST(CodePageFromText, APageWithAnUndefinedCharacterIsNoCandidate) {
    // Greek, and one byte (0xAA) that 1253 leaves undefined: any page but 1253.
    std::string bytes = Database(1253, {"Χαρούλα Αλεξίου", "Τα τσιγάρα", "Η αγάπη θέλει δύο"});
    bytes += "note=\xAA\r\n";
    const platform::TTextCodePage found = platform::FindTextCodePage(bytes, 1253);
    EXPECT_FALSE(found.Costs.empty());
    for (const platform::TTextCodePageCost& cost : found.Costs) {
        EXPECT_NE(cost.CodePage, 1253u);
        EXPECT_TRUE(platform::IsEveryCharacterDefined(*platform::TCodePage::Find(cost.CodePage), bytes));
    }
    EXPECT_FALSE(platform::IsEveryCharacterDefined(*platform::TCodePage::Find(1253), bytes));
    // A lead byte without its trail byte is undefined in a double-byte page.
    EXPECT_FALSE(platform::IsEveryCharacterDefined(*platform::TCodePage::Find(932), "a\x82"));
    EXPECT_TRUE(platform::IsEveryCharacterDefined(*platform::TCodePage::Find(932), "a\x82\xA0"));
}

TEST(CodePageFromText, TheSamplesShowRightUnderEveryLocale) {
    const std::filesystem::path examples = TUNEFOLIO_EXAMPLES;
    const struct {
        const char* File;
        unsigned Page;
    } samples[] = {
        {"cdplayer.ini", 1252},      {"cdplayer-cp1251.ini", 1251},    {"cdplayer-cp1250.ini", 1250},
        {"cdplayer-cp932.ini", 932}, {"cdplayer-utf8-bom.ini", 65001},
    };
    for (const char* locale : {"C", "ru_RU.UTF-8", "ja_JP.UTF-8"}) {
        const testing_support::TSetEnv all("LC_ALL", locale);
        for (const auto& sample : samples) {
            const std::string bytes = testing_support::ReadFile(examples / sample.File);
            EXPECT_EQ(platform::DecideFileText(bytes, platform::AutoCodePage).CodePage->Number(), sample.Page)
                << sample.File << " under " << locale;
        }
    }
}

} // namespace
