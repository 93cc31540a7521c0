// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The version-block stand-ins: finding the block in PE and ELF images,
// walking it, the 8-bit text they hand out, and hostile files.
#include "platform/version/VersionInfo.h"
#include "ExecutableImages.h"
#include "TestSupport.h"
#include "platform/version/VersionLocator.h"
#include "res/version/VersionBlockWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace testing_support;

namespace {

std::string Word(std::uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii)
        out += Word(static_cast<unsigned char>(c));
    return out + Word(0);
}

TVersionBlockContent SampleContent() {
    TVersionBlockContent content;
    content.FileVersion = {{1, 10, 2, 305}};
    content.ProductVersion = {{1, 10, 0, 0}};
    content.StringTables = {
        {"040904E4", {{"ProductName", u"TUNEFOLIO"}, {"Comments", u"Caf\u00E9 \u20AC \u4E2D"}}}};
    content.Translations = {{0x0409, 0x04E4}};
    return content;
}

// The buffer GetFileVersionInfoA fills for an image in memory; empty when
// the image has no block.
std::vector<unsigned char> InfoOf(const std::string& image) {
    const platform::TMemorySource source(image);
    std::vector<unsigned char> data(platform::VersionInfoSize(source));
    if (!data.empty() && !platform::VersionInfo(source, static_cast<std::uint32_t>(data.size()), data.data()))
        data.clear();
    return data;
}

std::optional<std::string> Query(const std::vector<unsigned char>& info, const char* path) {
    const void* value = nullptr;
    unsigned length = 0;
    if (!platform::QueryVersionValue(info.data(), path, &value, &length)) return std::nullopt;
    return std::string(static_cast<const char*>(value), length);
}

} // namespace

// The writer against the documented layout, worked out by hand: node
// lengths, UTF-16 keys, 32-bit padding counted from the block's start.
TEST(VersionBlockWriter, LaysOutNodesAsDocumented) {
    TVersionBlockContent content;
    content.StringTables = {{"040904E4", {{"A", u"b"}}}};
    content.Translations = {{0x0409, 0x04E4}};
    const std::string pad2(2, '\0');
    const std::string expected = Word(184) + Word(0) + Word(0) + Utf16("VS_VERSION_INFO") +
                                 pad2 + // root, no fixed information
                                 Word(76) + Word(0) + Word(1) + Utf16("StringFileInfo") +        // at 40
                                 Word(40) + Word(0) + Word(1) + Utf16("040904E4") +              // at 76
                                 Word(16) + Word(2) + Word(1) + Utf16("A") + pad2 + Utf16("b") + // at 100
                                 Word(68) + Word(0) + Word(1) + Utf16("VarFileInfo") + pad2 +    // at 116
                                 Word(36) + Word(4) + Word(0) + Utf16("Translation") + pad2 +    // at 148
                                 Word(0x0409) + Word(0x04E4);
    EXPECT_EQ(BuildVersionBlock(content), expected);
}

TEST(VersionInfo, FindsTheBlockInPeAndElfImages) {
    const std::string block = BuildVersionBlock(SampleContent());
    const std::vector<std::pair<std::string, std::string>> images = {
        {"PE", PeImage(block)},
        {"ELF 64-bit little-endian", ElfImage(platform::VersionSectionName, block)},
        {"ELF 64-bit big-endian", ElfImage(platform::VersionSectionName, block, {true, true})},
        {"ELF 32-bit little-endian", ElfImage(platform::VersionSectionName, block, {false, false})},
        {"ELF 32-bit big-endian", ElfImage(platform::VersionSectionName, block, {false, true})},
    };
    for (const auto& [shape, image] : images) {
        SCOPED_TRACE(shape);
        const auto info = InfoOf(image);
        ASSERT_EQ(info.size(), 2 * block.size());
        EXPECT_EQ(0, std::memcmp(info.data(), block.data(), block.size()));
        EXPECT_EQ(Query(info, "\\StringFileInfo\\040904E4\\ProductName"), std::string("TUNEFOLIO", 10));
    }
}

TEST(VersionInfo, ElfSectionMustBeNamedAndHoldBytes) {
    const std::string block = BuildVersionBlock(SampleContent());
    EXPECT_TRUE(InfoOf(ElfImage(".tfversio", block)).empty());
    EXPECT_TRUE(InfoOf(ElfImage(".tfversionx", block)).empty());
    EXPECT_TRUE(InfoOf(ElfImage(platform::VersionSectionName, block, {}, true)).empty());

    // A section that claims more bytes than the file has (found by fuzzing:
    // its range was handed on unchecked).
    std::string image = ElfImage(platform::VersionSectionName, block);
    const auto range = platform::FindVersionBlock(platform::TMemorySource(image));
    ASSERT_TRUE(range);
    std::string fields; // the section header's offset and size, as the image has them
    Poke(fields, 0, range->Offset, 8);
    Poke(fields, 8, range->Size, 8);
    const std::size_t at = image.rfind(fields);
    ASSERT_NE(at, std::string::npos);
    Poke(image, at + 8, image.size(), 8);
    EXPECT_FALSE(platform::FindVersionBlock(platform::TMemorySource(image)));
    EXPECT_TRUE(InfoOf(image).empty());
}

TEST(VersionInfo, QueriesRootTranslationAndStrings) {
    const auto info = InfoOf(PeImage(BuildVersionBlock(SampleContent())));
    ASSERT_FALSE(info.empty());

    const auto fixed = Query(info, "\\");
    ASSERT_TRUE(fixed);
    ASSERT_EQ(fixed->size(), 52u);
    EXPECT_EQ(fixed->substr(0, 4), "\xBD\x04\xEF\xFE");
    EXPECT_EQ(fixed->substr(8, 8), std::string("\x0A\x00\x01\x00\x31\x01\x02\x00", 8)); // 1.10 and 2.305

    EXPECT_EQ(Query(info, "\\VarFileInfo\\Translation"), std::string("\x09\x04\xE4\x04", 4));
    // Keys match without regard to ASCII case, as the system's do.
    EXPECT_EQ(Query(info, "\\stringfileinfo\\040904e4\\PRODUCTNAME"), std::string("TUNEFOLIO", 10));
    // Text comes as Windows-1252; what the code page lacks becomes "?".
    EXPECT_EQ(Query(info, "\\StringFileInfo\\040904E4\\Comments"), std::string("Caf\xE9 \x80 ?", 9));

    for (const char* missing :
         {"\\StringFileInfo\\040704B0\\ProductName", "\\StringFileInfo\\040904E4\\Product",
          "\\StringFileInfo\\040904E4\\ProductNameX", "\\VarFileInfo\\Translation\\x"})
        EXPECT_FALSE(Query(info, missing)) << missing;
}

TEST(VersionInfo, TextOutsideTheCodePageIsOneQuestionMarkPerCharacter) {
    TVersionBlockContent content = SampleContent();
    // A surrogate pair is one character; a lone surrogate is one too.
    content.StringTables[0].Strings = {{"Comments", u"a\U0001F3B5b\xD800"
                                                    "c"}};
    const auto info = InfoOf(PeImage(BuildVersionBlock(content)));
    EXPECT_EQ(Query(info, "\\StringFileInfo\\040904E4\\Comments"), std::string("a?b?c", 6));
}

TEST(VersionInfo, FileCallsReadTheFileAndCheckTheBuffer) {
    TTempDir dir;
    const std::string block = BuildVersionBlock(SampleContent());
    const auto path = dir.Write("tiny.exe", PeImage(block)).string();
    const std::uint32_t size = platform::ReadVersionInfoSize(path.c_str());
    ASSERT_EQ(size, 2 * block.size());
    std::vector<unsigned char> data(size);
    EXPECT_FALSE(platform::ReadVersionInfo(path.c_str(), size - 1, data.data()));
    ASSERT_TRUE(platform::ReadVersionInfo(path.c_str(), size, data.data()));
    EXPECT_EQ(Query(data, "\\StringFileInfo\\040904E4\\ProductName"), std::string("TUNEFOLIO", 10));

    const auto missing = (dir.Path() / "missing.exe").string();
    const auto text = dir.Write("notes.txt", "MZ but nothing else").string();
    for (const std::string& none : {missing, text, dir.Path().string()})
        EXPECT_EQ(platform::ReadVersionInfoSize(none.c_str()), 0u) << none;
}

// Every header field the reader follows, pointed somewhere wrong: no block
// and no read outside the image.
TEST(VersionInfo, CorruptPeImagesHaveNoBlock) {
    const std::string good = PeImage(BuildVersionBlock(SampleContent()));
    ASSERT_FALSE(InfoOf(good).empty());
    struct TCase {
        const char* What;
        std::size_t Field;
        std::uint64_t Value;
        std::size_t Width;
    };
    const TCase cases[] = {
        {"PE header past the end", pe::HeaderOffsetField, 0xFFFFFFF0, 4},
        {"unknown optional-header magic", pe::MagicField, 0x107, 2},
        {"optional header too short for the resource entry", pe::OptionalSizeField, 0x70, 2},
        {"too few data directories", pe::DirectoryCountField, 2, 4},
        {"no resource directory", pe::ResourceRvaField, 0, 4},
        {"resource directory outside every section", pe::ResourceRvaField, 0x9000, 4},
        {"section table past the end", pe::SectionCountField, 0xFFFF, 2},
        {"section data past the end", pe::SectionRawPointerField, 0xFFFFFF00, 4},
        {"directory entries past the section", pe::RootIdCountField, 0xFFFF, 2},
        {"type entry not a directory", pe::TypeEntryDataField, 0x18, 4},
        {"type directory far outside", pe::TypeEntryDataField, 0xFFFFFFFF, 4},
        {"no resource named 1", pe::NameEntryIdField, 2, 4},
        {"name entry back at the root", pe::NameEntryDataField, 0x80000000, 4},
        {"language entry a directory", pe::LanguageEntryDataField, 0x80000000, 4},
        {"data entry past the section", pe::LanguageEntryDataField, 0x7FFFFFF0, 4},
        {"data outside every section", pe::DataRvaField, 0x20, 4},
        {"data larger than the section", pe::DataSizeField, 0xFFFFFFFF, 4},
        {"block longer than its data", pe::Block, 0xFFFF, 2},
        {"block shorter than a node header", pe::Block, 4, 2},
    };
    for (const TCase& c : cases) {
        std::string image = good;
        Poke(image, c.Field, c.Value, c.Width);
        EXPECT_TRUE(InfoOf(image).empty()) << c.What;
    }
}

// A cut image gives no block, except when only bytes the reader never needs
// are gone: the last 24 bytes of the ELF image's last section header (link,
// info, alignment, entry size). The PE image ends with the block.
TEST(VersionInfo, TruncatedImagesGiveNoBlock) {
    const std::string block = BuildVersionBlock(SampleContent());
    const std::pair<std::string, std::size_t> images[] = {
        {PeImage(block), 0}, {ElfImage(platform::VersionSectionName, block), 24}};
    for (const auto& [image, unneeded] : images) {
        const auto whole = InfoOf(image);
        ASSERT_FALSE(whole.empty());
        for (std::size_t size = 0; size < image.size(); ++size) {
            const auto cut = InfoOf(image.substr(0, size));
            if (size < image.size() - unneeded)
                ASSERT_TRUE(cut.empty()) << "cut at " << size << " of " << image.size();
            else
                ASSERT_EQ(cut, whole) << "cut at " << size << " of " << image.size();
        }
    }
}

// Inside a block that was found: a node that overruns its parent, a key
// without its end, a value longer than its node.
TEST(VersionInfo, CorruptNodesAreNotFoundAndTextStaysInside) {
    const std::string good = BuildVersionBlock(SampleContent());
    const auto nodeAt = [&good](const std::string& key) {
        return good.find(Utf16(key)) - 6; // the header before the key
    };
    const std::size_t table = nodeAt("040904E4");
    const std::size_t name = nodeAt("ProductName");
    const char* const path = "\\StringFileInfo\\040904E4\\ProductName";

    std::string overrun = good;
    Poke(overrun, table, 0x7FFF, 2);
    EXPECT_FALSE(Query(InfoOf(PeImage(overrun)), path));

    std::string endless = good; // the key runs to the end of its node
    for (std::size_t at = name + 6; at < name + 52; at += 2)
        Poke(endless, at, 'x', 2);
    EXPECT_FALSE(Query(InfoOf(PeImage(endless)), path));

    std::string longValue = good; // the value claims more than its node holds, without its terminator
    Poke(longValue, name + 2, 0xFFFF, 2);
    Poke(longValue, name + 32 + 2 * 9, 'Z', 2);
    const auto cut = Query(InfoOf(PeImage(longValue)), path);
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, std::string("TUNEFOLIOZ", 11));
    EXPECT_EQ(Query(InfoOf(PeImage(longValue)), "\\StringFileInfo\\040904E4\\Comments"),
              std::string("Caf\xE9 \x80 ?", 9));
}

TEST(VersionInfo, LanguageNames) {
    const std::pair<std::uint32_t, const char*> known[] = {
        {0x0409, "English (United States)"},
        {0x0407, "German (Germany)"},
        {0x040C, "French (France)"},
        {0x0410, "Italian (Italy)"},
        {0x0809, "English (United Kingdom)"},
        {0x0C0A, "Spanish (Spain, International Sort)"},
        {0x0414, "Norwegian, Bokm\xE5l (Norway)"},
    };
    char name[80];
    for (const auto& [language, expected] : known) {
        EXPECT_EQ(platform::LanguageName(language, name, sizeof name), std::strlen(expected));
        EXPECT_STREQ(name, expected);
    }
    for (const std::uint32_t unknown : {0x0001u, 0x0408Au, 0x1234u, 0x10409u}) {
        EXPECT_EQ(platform::LanguageName(unknown, name, sizeof name), 0u) << std::hex << unknown;
        EXPECT_STREQ(name, "");
    }
    EXPECT_EQ(platform::LanguageName(0x0409, name, 8), 7u); // cut to fit with its terminator
    EXPECT_STREQ(name, "English");
    EXPECT_EQ(platform::LanguageName(0x0409, name, 0), 0u);
}
