// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// TVersion over made-up executables and over the test program's own block.
#include "platform/version/TVersion.h"
#include "ExecutableImages.h"
#include "ProjectVersion.h"
#include "TestSupport.h"
#include "res/version/VersionBlockWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace testing_support;

namespace {

// Checks what TVersion reads from an executable's version information and how VersionText prints
// the four numbers. Most tests take the complete block from FullContent, change one part of it and
// hand it to VersionOf, which wraps it in a made-up executable on disk and constructs a TVersion
// from that path. ExpectEmpty is the shared check for files that must yield nothing. The last
// test, built on Linux and Windows, reads the running test program instead.
const std::vector<std::pair<std::string, std::u16string>> TenStrings = {
    {"Comments", u"Comments here"}, {"CompanyName", u"Quillspar"},
    {"FileDescription", u"Viewer"}, {"FileVersion", u"1.10.2.305"},
    {"InternalName", u"tf"},        {"LegalCopyright", u"\u00A9 2026 Quillspar"},
    {"LegalTrademarks", u"None"},   {"OriginalFileName", u"tunefolio.exe"},
    {"ProductName", u"TUNEFOLIO"},  {"ProductVersion", u"1.10"},
};

// The table key is the translation pair written as eight hex digits, language first: 0x0409 and
// 0x04E4 give "040904E4". A test that changes one without the other makes the strings unreachable.
TVersionBlockContent FullContent() {
    TVersionBlockContent content;
    content.FileVersion = {{1, 10, 2, 305}};
    content.StringTables = {{"040904E4", TenStrings}};
    content.Translations = {{0x0409, 0x04E4}};
    return content;
}

// The folder and its file are gone once this returns, so the callers' checks rely on the
// constructor having read everything into the object's own fields.
TVersion VersionOf(const TVersionBlockContent& content) {
    TTempDir dir;
    return TVersion(dir.Write("made-up.exe", PeImage(BuildVersionBlock(content))).string());
}

void ExpectEmpty(const TVersion& v) {
    for (const std::string* field :
         {&v.Comments, &v.CompanyName, &v.InternalName, &v.Language, &v.LegalTrademarks, &v.OriginalFileName,
          &v.ProductName, &v.ProductVersion, &v.LegalCopyright, &v.FileDescription, &v.FileVersion})
        EXPECT_EQ(*field, "");
    // Covers the four numbers in one check, since this text appears only when all of them are 0.
    EXPECT_EQ(VersionText(v), "Version 0.0 (Build 0.0)");
}

} // namespace

TEST(TVersion, ReadsEveryFieldOfTheFirstTranslation) {
    const TVersion v = VersionOf(FullContent());
    EXPECT_EQ(v.Comments, "Comments here");
    EXPECT_EQ(v.CompanyName, "Quillspar");
    EXPECT_EQ(v.InternalName, "tf");
    EXPECT_EQ(v.Language, SystemLanguageName("English (United States)"));
    EXPECT_EQ(v.LegalTrademarks, "None");
    EXPECT_EQ(v.OriginalFileName, "tunefolio.exe");
    EXPECT_EQ(v.ProductName, "TUNEFOLIO");
    EXPECT_EQ(v.ProductVersion, "1.10");
    // The block holds the sign as the UTF-16 unit 00A9; the field holds it as the single byte A9,
    // not as a UTF-8 pair.
    EXPECT_EQ(v.LegalCopyright, "\xA9 2026 Quillspar");
    EXPECT_EQ(v.FileDescription, "Viewer");
    EXPECT_EQ(v.FileVersion, "1.10.2.305");
    EXPECT_EQ(v.Major, 1);
    EXPECT_EQ(v.Minor, 10);
    EXPECT_EQ(v.Release, 2);
    EXPECT_EQ(v.Build, 305);
}

TEST(TVersion, OnlyTheFirstTranslationCounts) {
    TVersionBlockContent content = FullContent();
    // The German pair is first here, but its table is second below, so a reader that simply took
    // the first table would return "English" and fail.
    content.Translations = {{0x0407, 0x04B0}, {0x0409, 0x04E4}};
    content.StringTables = {{"040904E4", {{"ProductName", u"English"}, {"Comments", u"only in English"}}},
                            {"040704B0", {{"ProductName", u"Deutsch"}}}};
    const TVersion german = VersionOf(content);
    EXPECT_EQ(german.Language, SystemLanguageName("German (Germany)"));
    EXPECT_EQ(german.ProductName, "Deutsch");
    // The English table does have this string, so an empty field shows that there is no fallback
    // to another translation.
    EXPECT_EQ(german.Comments, "");
    EXPECT_EQ(german.Build, 305);

    // Strings kept under another translation only are not found; the rest is read.
    content.StringTables.pop_back();
    const TVersion none = VersionOf(content);
    EXPECT_EQ(none.Language, SystemLanguageName("German (Germany)"));
    EXPECT_EQ(none.ProductName, "");
    EXPECT_EQ(none.Comments, "");
    // The numbers survive the loss of the strings because they come from content.FileVersion and
    // not from a string table.
    EXPECT_EQ(VersionText(none), "Version 1.10 (Build 2.305)");
}

TEST(TVersion, MissingEntriesAndFixedInformationStayEmpty) {
    TVersionBlockContent content = FullContent();
    content.StringTables[0].Strings = {{"LegalCopyright", u"(C) Q"}, {"ProductName", u"P"}};
    // Takes away the numeric version, while the string table can still be found under its key.
    content.FileVersion.reset();
    const TVersion v = VersionOf(content);
    EXPECT_EQ(v.LegalCopyright, "(C) Q");
    EXPECT_EQ(v.ProductName, "P");
    EXPECT_EQ(v.Language, SystemLanguageName("English (United States)"));
    for (const std::string* field :
         {&v.Comments, &v.CompanyName, &v.InternalName, &v.LegalTrademarks, &v.OriginalFileName,
          &v.ProductVersion, &v.FileDescription, &v.FileVersion})
        EXPECT_EQ(*field, "");
    EXPECT_EQ(VersionText(v), "Version 0.0 (Build 0.0)");
}

// Without a translation, or with one whose language the system cannot name,
// nothing is read at all: not the strings, not the numbers.
TEST(TVersion, NoTranslationOrUnknownLanguageLeavesEverythingEmpty) {
    TVersionBlockContent noTranslation = FullContent();
    noTranslation.Translations.clear();
    ExpectEmpty(VersionOf(noTranslation));

    TVersionBlockContent unknown = FullContent();
    unknown.Translations = {{0x1234, 0x04E4}};
    // The key follows the changed language, so the strings could be found; the unknown language
    // alone must be what leaves the fields empty.
    unknown.StringTables[0].Key = "123404E4";
    ExpectEmpty(VersionOf(unknown));
}

TEST(TVersion, FilesWithoutABlockLeaveEverythingEmpty) {
    TTempDir dir;
    ExpectEmpty(TVersion((dir.Path() / "missing.exe").string()));
    ExpectEmpty(TVersion(dir.Write("cdplayer.ini", "[cd]\nartist=A\n").string()));
    ExpectEmpty(TVersion(dir.Path().string()));
    std::string truncated = PeImage(BuildVersionBlock(FullContent()));
    // One missing byte at the end is enough: a cut-off file must give nothing at all, not the part
    // that is still readable.
    truncated.resize(truncated.size() - 1);
    ExpectEmpty(TVersion(dir.Write("truncated.exe", truncated).string()));
}

TEST(TVersion, VersionTextHasNoPadding) {
    // The numbers stand in the order Major, Minor, Release, Build. The first two go before the
    // bracket and the last two inside it, so {2, 1, 0, 34} reads 2.1 and then 0.34. The last row
    // uses the largest value a 16-bit part can hold.
    const std::pair<std::array<std::int32_t, 4>, const char*> cases[] = {
        {{1, 0, 0, 0}, "Version 1.0 (Build 0.0)"},
        {{1, 10, 2, 305}, "Version 1.10 (Build 2.305)"},
        {{2, 1, 0, 34}, "Version 2.1 (Build 0.34)"},
        {{65535, 65535, 65535, 65535}, "Version 65535.65535 (Build 65535.65535)"},
    };
    TTempDir dir;
    // No such file exists; the object only serves as a holder whose numbers the loop overwrites
    // before each call.
    TVersion v((dir.Path() / "none").string());
    for (const auto& [numbers, expected] : cases) {
        v.Major = numbers[0];
        v.Minor = numbers[1];
        v.Release = numbers[2];
        v.Build = numbers[3];
        EXPECT_EQ(VersionText(v), expected);
    }
}

#if defined(__linux__) || defined(_WIN32)
// The build puts the project's own block into this executable too (on
// Windows as its version resource, read by the system's calls).
TEST(TVersion, ReadsTheRunningExecutablesOwnBlock) {
#ifdef _WIN32
    char path[MAX_PATH];
    // The call returns 0 on failure, and the assertion then ends the test before an unfilled path
    // is used.
    ASSERT_GT(::GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    const TVersion own(path);
#else
    // The link is resolved to the real path of the executable; read_symlink throws if that fails,
    // which fails the test.
    const TVersion own(std::filesystem::read_symlink("/proc/self/exe").string());
#endif
    EXPECT_EQ(own.ProductName, "TUNEFOLIO");
    EXPECT_EQ(own.CompanyName, "Quillspar");
    EXPECT_EQ(own.Language, SystemLanguageName("English (United States)"));
    EXPECT_EQ(own.ProductVersion, TUNEFOLIO_VERSION);
    EXPECT_EQ(own.FileVersion,
              std::to_string(TUNEFOLIO_VERSION_MAJOR) + "." + std::to_string(TUNEFOLIO_VERSION_MINOR) + "." +
                  std::to_string(TUNEFOLIO_VERSION_PATCH) + "." + std::to_string(TUNEFOLIO_VERSION_TWEAK));
    EXPECT_EQ(own.LegalCopyright, "Copyright (C) 2026 Quillspar, GPL-3.0-or-later");
    // The wording of these fields is left open, so the project can change it without touching this
    // test; they only have to be present.
    for (const std::string* field : {&own.Comments, &own.InternalName, &own.LegalTrademarks,
                                     &own.OriginalFileName, &own.FileDescription})
        EXPECT_NE(*field, "");
    // The version is stored twice, as text and as numbers, so both are compared with the same
    // build macros to catch one drifting from the other.
    EXPECT_EQ(own.Major, TUNEFOLIO_VERSION_MAJOR);
    EXPECT_EQ(own.Minor, TUNEFOLIO_VERSION_MINOR);
    EXPECT_EQ(own.Release, TUNEFOLIO_VERSION_PATCH);
    EXPECT_EQ(own.Build, TUNEFOLIO_VERSION_TWEAK);
}
#endif
