// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Each code page as Windows reads, writes, lower-cases and orders it, and a
// search and a report in it; which page a file is read in.
#include "platform/CodePage.h"
#include "TestSupport.h"
#include "db/FOLIODB.h"
#include "platform/CharLower.h"
#include "platform/CompareText.h"
#include "platform/FileCodePage.h"
#include "report/Report.h"
#include "search/SearchThreads.h"
#include "search/SearchTracks.h"
#include "search/TSearchEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::ReadFile;
using testing_support::TSetEnv;
using testing_support::TTempDir;

const platform::TCodePage& Page(unsigned number) {
    const platform::TCodePage* page = platform::TCodePage::Find(number);
    EXPECT_NE(page, nullptr) << number;
    return page != nullptr ? *page : platform::TCodePage::Windows1252();
}

struct TConversion {
    unsigned CodePage;
    std::string_view Bytes;
    std::string_view Utf8;
};

// Bytes as Windows decodes them; "\xEF\xBF\xBD" (U+FFFD) for what it rejects.
const TConversion Decodings[] = {
    {1252, "\x80\x81\x8D\x8F\x90\x9D\x9F", "\u20AC\u0081\u008D\u008F\u0090\u009D\u0178"},
    {1250, "\x8A\xB9\xF8", "\u0160\u0105\u0159"},
    {1251, "\xC0\xE0\xA8\xB8\xFF", "\u0410\u0430\u0401\u0451\u044F"},
    {1253, "\xC1\xF3\xAA", "\u0391\u03C3\uFFFD"}, // 0xAA: Windows refuses its private-use entry
    {1254, "\xDD\xFD\xD0", "\u0130\u0131\u011E"},
    {1255, "\xE0\xFA", "\u05D0\u05EA"},
    {1256, "\xC7\x81", "\u0627\u067E"},
    {1257, "\xC0\xE0", "\u0104\u0105"},
    {1258, "\xC3\xD2", "\u0102\u0309"},
    {874, "\xA1\xDB", "\u0E01\uFFFD"},
    {932, "\x82\x60\x82\x81\xB1\xDF", "\uFF21\uFF41\uFF71\uFF9F"},
    {932, "\xFB\xFC\xED\x40", "\u9AD9\u7E8A"},
    {932, "\x80\xA0\xFD", "\u0080\uFFFD\uFFFD"},
    {932, "\x85\x40", "\xEF\xBF\xBD"},     // an undefined pair: one character
    {932, "a\x81", "a\xEF\xBF\xBD"},       // a lead byte at the end stands alone
    {932, "\x83\x5C", "\u30BD"},           // the trail byte 0x5C is no backslash
    {936, "\x80\xC4\xE3", "\u20AC\u4F60"}, // 0x80 is the euro sign in Windows
    {949, "\xB0\xA1\xA3\xC1", "\uAC00\uFF21"},
    {950, "\xA4\x40\xC6\xA1", "\u4E00\uF6B1"},
    {65001, "\xC3\xA9\xF0\x9F\x8E\xB5", "\u00E9\U0001F3B5"},
    {65001, "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                   // overlong
    {65001, "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                   // a surrogate
    {65001, "\xF4\x90\x80\x80x", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"}, // above U+10FFFF
    {65001, "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                   // cut short
};

TEST(CodePage, DecodesAsWindowsDecodes) {
    for (const TConversion& c : Decodings)
        EXPECT_EQ(platform::AnsiToUtf8(Page(c.CodePage), c.Bytes), c.Utf8)
            << c.CodePage << " " << testing::PrintToString(std::string(c.Bytes));
}

// Text as Windows encodes it without best fit: "?" where the page has no exact form.
const TConversion Encodings[] = {
    {1252, "?\x80\xE9?", "\u0100\u20AC\u00E9\u4E2D"}, // no "A" for a macron A
    {1250, "\x8A\xB9", "\u0160\u0105"},
    {1251, "\xC6\xE6?", "\u0416\u0436\u00E9"},
    {932, "\xFB\xFC", "\u9AD9"}, // not the NEC-selected 0xEE 0xE0
    {932, "\xB1\x82\x60\xFA\x40?", "\uFF71\uFF21\u2170\u20AC"},
    {936, "\x80", "\u20AC"},
    {950, "\xF9\xF9", "\u2550"},
    {65001, "\xC3\xA9\xF0\x9F\x8E\xB5", "\u00E9\U0001F3B5"},
};

TEST(CodePage, EncodesWithoutBestFit) {
    for (const TConversion& c : Encodings) {
        std::string bytes;
        EXPECT_TRUE(platform::Utf8ToAnsi(Page(c.CodePage), c.Utf8, bytes));
        EXPECT_EQ(bytes, c.Bytes) << c.CodePage << " " << c.Utf8;
    }
    std::string bytes;
    EXPECT_FALSE(platform::Utf8ToAnsi(Page(1251), "a\xFFz", bytes)); // not UTF-8
    EXPECT_EQ(bytes, "a?z");
    EXPECT_EQ(platform::Utf16ToAnsi(Page(932), u"\uFF71\xD800x\U0001F3B5"), "\xB1?x?");
}

TEST(CodePage, EveryDecodedCharacterEncodesBack) {
    // What a page decodes (and does not reject) it can write again as
    // the same bytes, unless Windows writes the character otherwise.
    for (const unsigned number : {1250u, 1251u, 1252u, 1253u, 874u}) {
        const platform::TCodePage& page = Page(number);
        for (unsigned b = 0; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            std::size_t at = 0;
            const char32_t character = page.Decode(byte, at);
            if (character == 0xFFFD) continue;
            std::string back;
            ASSERT_TRUE(page.Encode(character, back)) << number << " " << b;
            EXPECT_EQ(back, byte) << number << " " << b;
        }
    }
}

struct TLowering {
    unsigned CodePage;
    std::string_view Bytes;
    std::string_view Lowered;
};

const TLowering Lowerings[] = {
    {1252, "AZ\xC0\xDE\xD7\xDF\x8A\x9F", "az\xE0\xFE\xD7\xDF\x9A\xFF"},
    {1254, "\xDDI", "\xDDi"}, // dotted capital I stays, as Windows keeps it
    {1251, "\xC0\xDF\xA8\xA1", "\xE0\xFF\xB8\xA2"},
    {1250, "\x8A\xA3\xC8", "\x9A\xB3\xE8"},
    {1253, "\xC1\xD3\xA2", "\xE1\xF3\xDC"},
    {874, "\xA1Q", "\xA1q"},
    {932, "\x82\x60\x82\x79", "\x82\x81\x82\x9A"}, // fullwidth A and Z
    {932, "\x83\x41\xB1Q", "\x83\x41\xB1q"},       // katakana and a trail byte "A" stay
    {932, "\x84\x40", "\x84\x70"},                 // Cyrillic capital A
    {932, "Q\x82", "q\x82"},                       // a lone lead byte stays
    {936, "\xA3\xC1\xA7\xA1", "\xA3\xE1\xA7\xD1"},
    {949, "\xA3\xC1", "\xA3\xE1"},
    {950, "\xA2\xCF", "\xA2\xE9"},
    {65001, "\xC3\x89\xCE\xA9", "\xC3\xA9\xCF\x89"},                         // É, capital omega
    {65001, "\xC8\xBA\xE2\x84\xAA\xC4\xB0", "\xC8\xBA\xE2\x84\xAA\xC4\xB0"}, // longer form; Kelvin; dotted I
    {65001, "\xF0\x90\x90\x80\xC3", "\xF0\x90\x90\xA8\xC3"},                 // Deseret; an invalid byte stays
};

TEST(CharLower, EachPageByItsOwnCharacters) {
    for (const TLowering& c : Lowerings)
        EXPECT_EQ(platform::AnsiLowerCase(Page(c.CodePage), c.Bytes), c.Lowered)
            << c.CodePage << " " << testing::PrintToString(std::string(c.Bytes));
}

TEST(CharLower, NonLettersNeverChange) {
    const std::string_view punctuation = " !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~";
    for (const unsigned number : platform::TCodePage::Numbers)
        EXPECT_EQ(platform::AnsiLowerCase(Page(number), punctuation), punctuation) << number;
}

struct TOrder {
    unsigned CodePage;
    std::string_view A;
    std::string_view B;
    int Sign;
};

const TOrder Orders[] = {
    {1251, "\xC1\xEE\xF0\xE8\xF1", "\xE1\xCE\xD0\xC8\xD1", 0}, // Борис, бОРИС
    {1251, "\xC1", "\xC2", -1},                                // Б before В
    {1251, "\xA8", "\xE0", -1},                                // ё is 0xB8, before а
    {932, "\x82\x60", "\x82\x81", 0},
    {932, "\x82\x60x", "\x82\x81", 1}, // the longer after
    {932, "A\x82", "a\x82", 0},
    {65001, "\xC3\x89mile", "\xC3\xA9MILE", 0},
    {65001, "Zoe", "\xC3\xA9mile", -1}, // bytes: z before 0xC3
    {65001, "\xC8\xBA", "\xE2\xB1\xA5", -1},
};

TEST(CompareText, EachPageLowerCasesThenComparesBytes) {
    for (const TOrder& c : Orders) {
        const int result = platform::CompareIgnoreCase(Page(c.CodePage), c.A, c.B);
        const int sign = result < 0 ? -1 : result > 0 ? 1 : 0;
        EXPECT_EQ(sign, c.Sign) << c.CodePage << " " << testing::PrintToString(std::string(c.A)) << " "
                                << testing::PrintToString(std::string(c.B));
        const int reverse = platform::CompareIgnoreCase(Page(c.CodePage), c.B, c.A);
        EXPECT_EQ(reverse < 0 ? -1 : reverse > 0 ? 1 : 0, -c.Sign);
    }
}

struct TSearchCase {
    unsigned CodePage;
    std::string_view Expression;
    std::string_view Subject;
    bool Found;
};

const TSearchCase Searches[] = {
    {1251, "\xE1\xEE\xF0\xE8\xF1", "\xC1\xCE\xD0\xC8\xD1 x", true},
    {932, "\x82\x81", "\x82\x60", true}, // fullwidth a finds fullwidth A
    {932, "\\", "\x83\x5C", false},      // not inside ソ
    {932, "\\", "\x83\x5C\\", true},
    {932, "a", "\x83\x61", false},                // 0x61 here is a trail byte
    {932, "\x61\x82", "\x83\x61\x82\x60", false}, // a match that starts on a trail byte
    {932, "\x82\x60", "\xB1\x82\x60", true},      // after a half-width katakana
    // A trail byte 0x7C is no "|": the word ends only at an operator character.
    {932, "\x83\x7C\x83\x62\x83\x76", "\x83\x5C\x83\x6E", false}, // ポップ is one word, not ソハ's lead byte
    {932, "\x83\x7C\x83\x62\x83\x76", "x \x83\x7C\x83\x62\x83\x76", true},
    {932, "\x83\x7C|x", "x", true}, // ポ, then a real "|"
    {936, "\x81\x7C", "\x81\x7C", true},
    {950, "\xA4\x7C", "\xA4\x7C", true},
    {65001, "\xC3\xA9mile", "\xC3\x89MILE", true},
    {65001, "\xB6", "\xE6\xB6\x8A", false}, // a continuation byte inside a character
    {65001, "\xB6", "\xE6\xB6x", true},     // a character of its own after an invalid lead
    {1252, "\xC9", "\xE9t\xE9", true},
    {1252, "a", "\xC0", false}, // no best fit: a grave A is no A
};

TEST(SearchEngine, MatchesWholeCharactersOfThePage) {
    for (const TSearchCase& c : Searches) {
        TSearchEngine engine(c.Expression, Page(c.CodePage));
        EXPECT_EQ(engine.Evaluate(c.Subject), c.Found)
            << c.CodePage << " " << testing::PrintToString(std::string(c.Expression)) << " in "
            << testing::PrintToString(std::string(c.Subject));
    }
}

struct TCountedResults final : TSearchTarget {
    std::vector<std::size_t> Tracks;
    void AddResult(const TSearchResult& result) override { Tracks.push_back(result.Track); }
};

// The catalogue's search follows the same rule: each case's subject as a
// track of a disc whose artist and title hold none of the terms, searched on
// one thread and on two, the matcher fed "artist title " once a disc and
// each track from the state after it.
TEST(SearchTracks, MatchWholeCharactersOfTheCataloguesPage) {
    for (const TSearchCase& c : Searches) {
        const std::string file =
            "[d]\r\nartist=_\r\ntitle=_\r\nnumtracks=2\r\n0=_\r\n1=" + std::string(c.Subject) + "\r\n";
        TSilentProgress silent;
        const FOLIODB db(silent, [&] { return TIni::FromBytes(file, c.CodePage); });
        for (const unsigned threads : {1u, 2u}) {
            TCountedResults found;
            ASSERT_GE(SearchTracksOn(db, c.Expression, found, threads), 0);
            EXPECT_EQ(found.Tracks, c.Found ? std::vector<std::size_t>{1} : std::vector<std::size_t>{})
                << c.CodePage << " " << testing::PrintToString(std::string(c.Expression)) << " in "
                << testing::PrintToString(std::string(c.Subject));
        }
    }
}

// Artist, title and track are texts of their own: a title that ends in a
// lone lead byte does not take the blank after it as its trail byte, and a
// term may start there; a term across the join still has to start at a
// character of the title.
TEST(SearchTracks, EachPartCountsItsOwnCharacters) {
    const std::string file = "[d]\r\nartist=A\r\ntitle=\x83\x5C\x83\r\nnumtracks=1\r\n0=\\x\r\n";
    TSilentProgress silent;
    const FOLIODB db(silent, [&] { return TIni::FromBytes(file, 932); });
    const struct {
        const char* Expression;
        bool Found;
    } cases[] = {
        {"\" \\x\"", true},     // the blank, then the track
        {"\"\\\x83 \"", false}, // starts on the trail byte of the title's first character
        {"\"\x83 \\\"", true},  // the lone lead byte, the blank, the track
        {"\\x", true},
    };
    for (const auto& c : cases) {
        TCountedResults found;
        ASSERT_GE(SearchTracksOn(db, c.Expression, found, 1), 0);
        EXPECT_EQ(found.Tracks.size(), c.Found ? 1u : 0u)
            << testing::PrintToString(std::string(c.Expression));
    }
}

TEST(FileText, TheCodePageOfAFile) {
    const TSetEnv all("LC_ALL", nullptr), type("LC_CTYPE", nullptr), lang("LANG", "ru_RU.UTF-8");
#ifdef _WIN32
    // Windows gives its ANSI code page (GetACP), whatever the environment.
    const unsigned locale = platform::SystemCodePage().Number();
#else
    const unsigned locale = 1251;
#endif
    const struct {
        std::string_view Bytes;
        platform::TCodePageChoice Choice;
        unsigned Expected;
        std::size_t Skip;
    } cases[] = {
        {"[a]\nartist=Caf\xC3\xA9\n", 0, 65001, 0},         // valid UTF-8 with high bytes
        {"[a]\nartist=\xC1\xEE\xF0\xE8\xF1\n", 0, 1251, 0}, // not UTF-8: the page the text shows
        {"[a]\nartist=x\x81y\n", 0, locale, 0},             // too little to tell: the locale's page
        {"[a]\nartist=Bob\n", 0, locale, 0},                // ASCII only: the locale's page
        {"\xEF\xBB\xBF[a]\nartist=Bob\n", 0, 65001, 3},     // a UTF-8 byte order mark
        {"[a]\nartist=Caf\xC3\xA9\n", 1250, 1250, 0},       // a choice beats everything
        {"\xEF\xBB\xBF[a]\n", 65001, 65001, 3},
        {"\xEF\xBB\xBF[a]\n", 1252, 1252, 0},
        {"[a]\nartist=\xC1\xEE\xF0\xE8\xF1 \xC0\xAF\n", 0, 1251, 0},         // overlong: not UTF-8
        {"[a]\nartist=\xC1\xEE\xF0\xE8\xF1 \xED\xA0\x80\n", 0, 1251, 0},     // a surrogate: not UTF-8
        {"[a]\nartist=\xC1\xEE\xF0\xE8\xF1 \xF4\x90\x80\x80\n", 0, 1251, 0}, // above U+10FFFF
        {"[a]\nartist=\xF0\x9F\x8E\xB5\n", 0, 65001, 0},
    };
    for (const auto& c : cases) {
        const platform::TFileText text = platform::DecideFileText(c.Bytes, c.Choice);
        EXPECT_EQ(text.CodePage->Number(), c.Expected) << testing::PrintToString(std::string(c.Bytes));
        EXPECT_EQ(text.Skip, c.Skip) << testing::PrintToString(std::string(c.Bytes));
        EXPECT_FALSE(text.Utf8.has_value());
    }
}

std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST(FileText, UnicodeFilesLoseNothing) {
    // Notepad's files: UTF-16 either way round and UTF-8 with a byte order
    // mark read as their UTF-8 text, the first disc included.
    const std::u16string text =
        u"[d1]\r\nartist=\u00C9lodie\r\ntitle=\u00C9t\u00E9\r\nnumtracks=1\r\n0=\u4E2D\U0001F3B5\r\n"
        u"[d2]\r\nartist=Bob\r\n";
    const std::string utf8 =
        "\xEF\xBB\xBF[d1]\r\nartist=\xC3\x89lodie\r\ntitle=\xC3\x89t\xC3\xA9\r\nnumtracks=1\r\n"
        "0=\xE4\xB8\xAD\xF0\x9F\x8E\xB5\r\n[d2]\r\nartist=Bob\r\n";
    for (const std::string& bytes : {Utf16(text, false), Utf16(text, true), utf8}) {
        TSilentProgress silent;
        // Cut into small chunks too: the parallel reader works on the text after the mark.
        const FOLIODB cut(silent, [&bytes] { return TIni::FromBytes(bytes); }, {3, 16});
        EXPECT_EQ(cut.CodePage().Number(), 65001u);
        EXPECT_EQ(cut.DiscCount, 2);
        EXPECT_NE(cut.FindArtist("\xC3\x89lodie"), nullptr);
        const auto db = testing_support::CatalogueOf(bytes);
        EXPECT_EQ(db->CodePage().Number(), 65001u);
        ASSERT_EQ(db->DiscCount, 2);
        ASSERT_NE(db->FindArtist("\xC3\x89lodie"), nullptr);
        EXPECT_EQ(db->FindArtist("\xC3\x89lodie")->CDs[0].Title(), "\xC3\x89t\xC3\xA9");
        EXPECT_EQ(db->FindArtist("\xC3\x89lodie")->CDs[0].Tracks[0], "\xE4\xB8\xAD\xF0\x9F\x8E\xB5");
    }
    // A surrogate without its partner and an odd last byte are U+FFFD.
    EXPECT_EQ(platform::Utf16ToUtf8(std::string("\x00\xD8x\x00z", 5), false), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(SystemCodePage, FromTheLocaleAsWindowsGivesIt) {
    const struct {
        const char* All;
        const char* Type;
        const char* Lang;
        unsigned Expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, 1252},
        {nullptr, nullptr, "ja_JP.UTF-8", 932},
        {"", "", "ko_KR.eucKR", 949},
        {nullptr, nullptr, "zh_CN.UTF-8", 936},
        {nullptr, nullptr, "zh_TW.UTF-8", 950},
        {nullptr, nullptr, "zh_HK", 950},
        {nullptr, nullptr, "zh_MO.UTF-8", 950},
        {nullptr, nullptr, "zh_SG.UTF-8", 936},
        {nullptr, nullptr, "uk_UA.UTF-8", 1251},
        {nullptr, nullptr, "sr_RS", 1251},
        {nullptr, nullptr, "sr_RS@latin", 1250},
        {nullptr, nullptr, "pl_PL.ISO-8859-2", 1250},
        {nullptr, nullptr, "hu", 1250},
        {nullptr, nullptr, "el_GR.UTF-8", 1253},
        {nullptr, nullptr, "tr_TR.UTF-8", 1254},
        {nullptr, nullptr, "az_AZ", 1254},
        {nullptr, nullptr, "he_IL.UTF-8", 1255},
        {nullptr, nullptr, "fa_IR", 1256},
        {nullptr, nullptr, "lt_LT.UTF-8", 1257},
        {nullptr, nullptr, "vi_VN", 1258},
        {nullptr, nullptr, "th_TH.UTF-8", 874},
        {nullptr, nullptr, "de_DE.UTF-8", 1252},
        {nullptr, nullptr, "C.UTF-8", 1252},
        {nullptr, nullptr, "POSIX", 1252},
        {"ru_RU.UTF-8", "ja_JP.UTF-8", "el_GR", 1251}, // LC_ALL first
        {"", "ja_JP.UTF-8", "el_GR", 932},             // an empty one does not count
        {nullptr, "", "el_GR", 1253},
    };
#ifdef _WIN32
    GTEST_SKIP() << "Windows gives its ANSI code page (GetACP), whatever the environment";
#endif
    for (const auto& c : cases) {
        const TSetEnv all("LC_ALL", c.All), type("LC_CTYPE", c.Type), lang("LANG", c.Lang);
        EXPECT_EQ(platform::SystemCodePage().Number(), c.Expected)
            << (c.All ? c.All : "-") << " " << (c.Type ? c.Type : "-") << " " << (c.Lang ? c.Lang : "-");
    }
}

TEST(CodePageChoice, AutoOrASupportedNumber) {
    EXPECT_EQ(platform::ParseCodePageChoice("auto"), 0u);
    for (const unsigned number : platform::TCodePage::Numbers)
        EXPECT_EQ(platform::ParseCodePageChoice(std::to_string(number)), number);
    for (const char* bad : {"", "Auto", "437", "01252", "1252 ", "utf-8", "-1"})
        EXPECT_FALSE(platform::ParseCodePageChoice(bad).has_value()) << bad;
    EXPECT_EQ(platform::AcceptedCodePages(),
              "auto, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950, 65001");
}

TEST(Report, DeclaresEveryCodePageButWindows1252) {
    const std::string file = "[d]\r\nartist=A\r\ntitle=T\r\nnumtracks=1\r\n0=x\r\n";
    const struct {
        unsigned CodePage;
        const char* Charset;
    } cases[] = {{874, "windows-874"},   {1250, "windows-1250"}, {1251, "windows-1251"},
                 {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"},
                 {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"},
                 {932, "shift_jis"},     {936, "gbk"},           {949, "euc-kr"},
                 {950, "big5"},          {65001, "utf-8"},       {1252, nullptr}};
    TTempDir dir;
    for (const auto& c : cases) {
        TSilentProgress silent;
        const FOLIODB db(silent, [&] { return TIni::FromBytes(file, c.CodePage); });
        const auto path = (dir.Path() / "r.html").string();
        ASSERT_TRUE(WriteReport(db, path));
        const std::string report = ReadFile(path);
        const std::string head =
            c.Charset == nullptr
                ? std::string()
                : std::string("<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=") +
                      c.Charset + "\"></HEAD>\r\n";
        EXPECT_EQ(report.substr(0, 8 + head.size() + 5), "<HTML>\r\n" + head + "<BODY") << c.CodePage;
        ASSERT_TRUE(WriteArtistReport(db, "A", path));
        EXPECT_EQ(ReadFile(path).substr(0, 8 + head.size() + 5), "<HTML>\r\n" + head + "<BODY") << c.CodePage;
    }
}

} // namespace
