// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// A second opinion on our stand-ins: on Windows (or Wine) each is compared
// with the system's own call on every input small enough to enumerate. The
// differences we keep on purpose are listed in the README.
#include "../core/ExecutableImages.h"
#include "../core/TestSupport.h"
#include "platform/CharLower.h"
#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "platform/version/VersionInfo.h"
#include "res/version/VersionBlockWriter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Our side of one code page: the functions the system's conversions and
// lower-casing are held against.
struct TOurCodePage {
    unsigned CodePage;
    std::function<char32_t(unsigned char)> Decode;
    std::function<bool(char32_t, unsigned char&)> Encode;
    std::function<unsigned char(unsigned char)> Lower;
};

// The single-byte pages, whose every byte and character can be enumerated;
// lower-casing is compared where the system lower-cases in that page, 1252.
TOurCodePage Ours(unsigned number) {
    const platform::TCodePage& page = *platform::TCodePage::Find(number);
    return {number,
            [&page](unsigned char byte) {
                const std::string text(1, static_cast<char>(byte));
                std::size_t at = 0;
                return page.Decode(text, at);
            },
            [&page](char32_t character, unsigned char& byte) {
                std::string out;
                if (!page.Encode(character, out) || out.size() != 1) return false;
                byte = static_cast<unsigned char>(out[0]);
                return true;
            },
            [&page](unsigned char byte) { return (*page.ByteLowerTable())[byte]; }};
}

std::vector<TOurCodePage> OurCodePages() {
    std::vector<TOurCodePage> pages;
    for (const unsigned number : platform::TCodePage::Numbers)
        if (platform::TCodePage::Find(number)->Kind() == platform::TCodePage::kSingleByte)
            pages.push_back(Ours(number));
    return pages;
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// With MB_ERR_INVALID_CHARS, as the reader decodes: a byte the system
// refuses (874's 0xDB, 1253's 0xAA ...: those its tables map to private-use
// code points) is U+FFFD of ours.
TEST(SystemCodePage, EveryByteDecodesAsTheSystemDecodesIt) {
    for (const TOurCodePage& page : OurCodePages()) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            wchar_t out[2] = {};
            const int written = ::MultiByteToWideChar(page.CodePage, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
            EXPECT_EQ(written == 1 ? static_cast<char32_t>(out[0]) : char32_t{0xFFFD},
                      page.Decode(static_cast<unsigned char>(byte)))
                << "code page " << page.CodePage << ", byte " << Hex(byte);
        }
    }
}

TEST(SystemCodePage, EveryCharacterEncodesAsTheSystemEncodesIt) {
    for (const TOurCodePage& page : OurCodePages()) {
        for (unsigned cp = 0; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp < 0xE000) continue; // halves of pairs are no characters
            const wchar_t in = static_cast<wchar_t>(cp);
            char out[4] = {};
            BOOL usedDefault = FALSE;
            const int written = ::WideCharToMultiByte(page.CodePage, WC_NO_BEST_FIT_CHARS, &in, 1, out, 4,
                                                      nullptr, &usedDefault);
            const bool system = written == 1 && !usedDefault;
            unsigned char ours = 0;
            const bool found = page.Encode(cp, ours);
            EXPECT_EQ(found, system) << "code page " << page.CodePage << ", U+" << Hex(cp);
            if (found && system) {
                EXPECT_EQ(ours, static_cast<unsigned char>(out[0]))
                    << "code page " << page.CodePage << ", U+" << Hex(cp);
            }
        }
    }
}

// The rule our tables follow: a byte is decoded, lowered with CharLowerW and
// encoded again; a lower-case form the code page lacks leaves the byte as it is.
TEST(SystemCodePage, LowerCasingFollowsCharLowerBetweenTheConversions) {
    for (const TOurCodePage& page : OurCodePages()) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            wchar_t wide[2] = {};
            ASSERT_EQ(::MultiByteToWideChar(page.CodePage, 0, &in, 1, wide, 2), 1);
            ::CharLowerBuffW(wide, 1);
            char back[4] = {};
            BOOL usedDefault = FALSE;
            const int written = ::WideCharToMultiByte(page.CodePage, WC_NO_BEST_FIT_CHARS, wide, 1, back, 4,
                                                      nullptr, &usedDefault);
            const unsigned expected =
                written == 1 && !usedDefault ? static_cast<unsigned char>(back[0]) : byte;
            EXPECT_EQ(unsigned{page.Lower(static_cast<unsigned char>(byte))}, expected)
                << "code page " << page.CodePage << ", byte " << Hex(byte);
        }
    }
}

// The double-byte pages, on every pair of a lead byte and any next byte and
// on every single byte: a pair the system reads as one character must be one
// character of ours with the same value, a pair it refuses must give U+FFFD.
// Single bytes too: the system refuses those its tables map to private-use
// code points (932's 0xA0 and 0xFD-0xFF, the 0xFF of 936, 949 and 950).
TEST(SystemCodePage, EveryDoubleBytePairDecodesAsTheSystemDecodesIt) {
    for (const unsigned number : platform::TCodePage::Numbers) {
        const platform::TCodePage& page = *platform::TCodePage::Find(number);
        if (page.Kind() != platform::TCodePage::kDoubleByte) continue;
        for (unsigned first = 0; first < 256; ++first) {
            const bool lead = ::IsDBCSLeadByteEx(number, static_cast<BYTE>(first)) != 0;
            for (unsigned second = 0; second < (lead ? 256u : 1u); ++second) {
                const char in[2] = {static_cast<char>(first), static_cast<char>(second)};
                const int length = lead ? 2 : 1;
                wchar_t out[4] = {};
                const int written = ::MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, in, length, out, 4);
                std::size_t at = 0;
                const char32_t ours = page.Decode(std::string_view(in, static_cast<std::size_t>(length)), at);
                if (written == 1) {
                    EXPECT_EQ(ours, static_cast<char32_t>(out[0]))
                        << "code page " << number << ", bytes " << Hex(first) << " " << Hex(second);
                    EXPECT_EQ(at, static_cast<std::size_t>(length))
                        << "code page " << number << ", bytes " << Hex(first) << " " << Hex(second);
                } else {
                    EXPECT_EQ(ours, U'\uFFFD')
                        << "code page " << number << ", bytes " << Hex(first) << " " << Hex(second);
                }
            }
        }
    }
}

// Lower-casing in the double-byte pages by the same rule, on every pair the
// system reads as one character: lowered with CharLowerW and encoded again,
// kept when it does not change or its lower-case form does not take two bytes.
TEST(SystemCodePage, DoubleByteLowerCasingFollowsCharLowerBetweenTheConversions) {
    for (const unsigned number : platform::TCodePage::Numbers) {
        const platform::TCodePage& page = *platform::TCodePage::Find(number);
        if (page.Kind() != platform::TCodePage::kDoubleByte) continue;
        for (unsigned first = 0x80; first < 256; ++first) {
            if (::IsDBCSLeadByteEx(number, static_cast<BYTE>(first)) == 0) continue;
            for (unsigned second = 0; second < 256; ++second) {
                const char in[2] = {static_cast<char>(first), static_cast<char>(second)};
                wchar_t wide[2] = {};
                if (::MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, in, 2, wide, 2) != 1) continue;
                const wchar_t original = wide[0];
                ::CharLowerBuffW(wide, 1);
                char back[4] = {};
                BOOL usedDefault = FALSE;
                const int written = ::WideCharToMultiByte(number, WC_NO_BEST_FIT_CHARS, wide, 1, back, 4,
                                                          nullptr, &usedDefault);
                // A character that does not change keeps its bytes, also where the
                // page has a second form of it (932's NEC duplicates).
                const bool replaced = wide[0] != original && written == 2 && !usedDefault;
                char ours[2] = {};
                ASSERT_EQ(page.LowerCharacter(in, 2, ours), 2u);
                EXPECT_EQ(std::string(ours, 2), replaced ? std::string(back, 2) : std::string(in, 2))
                    << "code page " << number << ", bytes " << Hex(first) << " " << Hex(second);
            }
        }
    }
}

// Our strict reading of a whole text, as UTF-16; false when any of it is invalid.
bool OurUtf8(std::string_view text, std::u16string& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        std::size_t length = 0;
        if (!platform::DecodeUtf8(text, at, cp, length)) return false;
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        at += length;
    }
    return true;
}

TEST(SystemUtf8, EverySequenceOfUpToThreeBytesReadsAsTheStrictSystemReadsIt) {
    std::size_t differences = 0;
    char bytes[3];
    std::u16string ours;
    for (int length = 1; length <= 3; ++length) {
        const unsigned count = 1u << (8 * length);
        for (unsigned n = 0; n < count; ++n) {
            for (int k = 0; k < length; ++k)
                bytes[k] = static_cast<char>((n >> (8 * (length - 1 - k))) & 0xFF);
            wchar_t out[4] = {};
            const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, length, out, 4);
            const bool valid = OurUtf8({bytes, static_cast<std::size_t>(length)}, ours);
            const bool same = valid == (units > 0) &&
                              (!valid || ours == std::u16string(reinterpret_cast<const char16_t*>(out),
                                                                static_cast<std::size_t>(units)));
            if (!same && ++differences <= 20)
                ADD_FAILURE() << "bytes " << testing::PrintToString(std::string(bytes, length)) << ": ours "
                              << (valid ? "valid" : "invalid") << ", the system's "
                              << (units > 0 ? "valid" : "invalid");
        }
    }
    EXPECT_EQ(differences, 0u);
}

// Our version reader against GetFileVersionInfoA and VerQueryValueA, on our
// own executables and on made-up images with the odd cases in them.
struct TQuery {
    bool Found = false;
    std::string Value;
};

const char* const QueryPaths[] = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo\\040904E4\\ProductName",
    "\\StringFileInfo\\040904E4\\FileVersion",
    "\\StringFileInfo\\040904E4\\Comments",
    "\\StringFileInfo\\040904E4\\CompanyName",
    "\\StringFileInfo\\040904E4\\LegalCopyright",
    "\\StringFileInfo\\040904E4\\Missing",
    "\\StringFileInfo\\040904E4\\Empty",
    "\\StringFileInfo\\040704E4\\ProductName",
    "\\NoSuchNode",
};

bool IsText(const char* path) {
    return std::strncmp(path, "\\StringFileInfo", 15) == 0;
}

TQuery Query(const void* block, const char* path, bool system) {
    TQuery query;
    const void* value = nullptr;
    unsigned length = 0;
    if (system) {
        void* systemValue = nullptr;
        UINT systemLength = 0;
        query.Found = ::VerQueryValueA(block, path, &systemValue, &systemLength) != 0;
        value = systemValue;
        length = systemLength;
    } else {
        query.Found = platform::QueryVersionValue(block, path, &value, &length);
    }
    if (query.Found && value != nullptr) {
        const auto* bytes = static_cast<const char*>(value);
        // Text up to its terminator (lengths are counted differently); binary values whole.
        query.Value = IsText(path) ? std::string(bytes, strnlen(bytes, length)) : std::string(bytes, length);
    }
    return query;
}

void CompareFile(const std::string& path) {
    SCOPED_TRACE(path);
    DWORD handle = 0;
    const DWORD systemSize = ::GetFileVersionInfoSizeA(path.c_str(), &handle);
    const std::uint32_t ourSize = platform::ReadVersionInfoSize(path.c_str());
    ASSERT_EQ(systemSize != 0, ourSize != 0) << "one side finds a block, the other none";
    if (systemSize == 0) return;
    std::vector<unsigned char> system(systemSize), ours(ourSize);
    ASSERT_NE(::GetFileVersionInfoA(path.c_str(), handle, systemSize, system.data()), 0);
    ASSERT_TRUE(platform::ReadVersionInfo(path.c_str(), ourSize, ours.data()));
    // Too small a buffer: the system copies what fits, we refuse it (listed in the README).
    std::vector<unsigned char> small(std::max<std::size_t>(ourSize, systemSize));
    EXPECT_FALSE(platform::ReadVersionInfo(path.c_str(), ourSize - 1, small.data()));
    EXPECT_NE(::GetFileVersionInfoA(path.c_str(), handle, systemSize - 1, small.data()), 0);
    for (const char* query : QueryPaths) {
        const TQuery a = Query(system.data(), query, true), b = Query(ours.data(), query, false);
        // A node without a value: Wine answers TRUE with a length of 0, we
        // answer false (listed in the README); neither gives a value.
        if (a.Found && a.Value.empty() && !b.Found && testing_support::RunningUnderWine()) continue;
        EXPECT_EQ(b.Found, a.Found) << query;
        EXPECT_EQ(b.Value, a.Value) << query;
    }
}

TEST(SystemVersionInfo, OurReaderAnswersAsTheSystemOnOurOwnExecutables) {
    char self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    CompareFile(self);
    CompareFile(TUNEFOLIO_CLI_EXE);
}

TEST(SystemVersionInfo, OurReaderAnswersAsTheSystemOnMadeUpImages) {
    testing_support::TTempDir dir;
    TVersionBlockContent full;
    full.FileVersion = {{1, 10, 2, 305}};
    full.ProductVersion = {{1, 10, 0, 0}};
    full.StringTables = {{"040904E4",
                          {{"ProductName", u"TUNEFOLIO"},
                           {"Comments", u"Caf\u00E9 \u20AC \u4E2D"},
                           {"Empty", u""},
                           {"CompanyName", u"Quillspar"}}},
                         {"040704E4", {{"ProductName", u"TUNEFOLIO deutsch"}}}};
    full.Translations = {{0x0409, 0x04E4}, {0x0407, 0x04E4}};
    TVersionBlockContent bare = full; // a root without the fixed information, no translations
    bare.FileVersion.reset();
    bare.Translations.clear();
    TVersionBlockContent noStrings = full;
    noStrings.StringTables.clear();
    int n = 0;
    for (const TVersionBlockContent& content : {full, bare, noStrings})
        CompareFile(dir.Write("image" + std::to_string(++n) + ".exe",
                              testing_support::PeImage(BuildVersionBlock(content)))
                        .string());
}

TEST(SystemVersionInfo, LanguageNamesAreTheSystems) {
    for (const std::uint32_t language :
         {0x0409u, 0x0407u, 0x040Cu, 0x0410u, 0x0809u, 0x0C0Au, 0x0414u, 0x0411u}) {
        // Wine writes "Norwegian Bokm\xE5l" without Windows' comma (listed in the README).
        if (language == 0x0414 && testing_support::RunningUnderWine()) continue;
        char system[80] = {}, ours[80] = {};
        ::VerLanguageNameA(language, system, sizeof system);
        platform::LanguageName(language, ours, sizeof ours);
        EXPECT_EQ(testing_support::SystemLanguageName(ours), std::string(system)) << Hex(language);
    }
}

} // namespace
