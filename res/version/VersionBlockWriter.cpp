// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "res/version/VersionBlockWriter.h"

namespace {

struct TNode {
    std::string Key;
    bool Text = true;
    std::string Value;             // the bytes as stored
    std::uint16_t ValueLength = 0; // characters for text, bytes for binary
    std::vector<TNode> Children;
};

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Pad(std::string& out) {
    while (out.size() % 4 != 0)
        out += '\0';
}

TNode TextNode(const std::string& key, const std::u16string& text) {
    TNode node{key, true, {}, static_cast<std::uint16_t>(text.size() + 1), {}};
    for (char16_t unit : text)
        Put16(node.Value, unit);
    Put16(node.Value, 0);
    return node;
}

std::uint32_t Pack(std::uint16_t high, std::uint16_t low) {
    return (std::uint32_t{high} << 16) | low;
}

std::string FixedFileInfo(const std::array<std::uint16_t, 4>& file,
                          const std::array<std::uint16_t, 4>& product) {
    std::string info;
    Put32(info, 0xFEEF04BD);             // signature
    Put32(info, 0x00010000);             // structure version 1.0
    Put32(info, Pack(file[0], file[1])); // file version, most significant
    Put32(info, Pack(file[2], file[3])); // and least significant double word
    Put32(info, Pack(product[0], product[1]));
    Put32(info, Pack(product[2], product[3]));
    Put32(info, 0x3F); // flags mask
    Put32(info, 0);    // flags
    Put32(info, 0);    // operating system: unknown
    Put32(info, 1);    // file type: application
    Put32(info, 0);    // subtype
    Put32(info, 0);    // date, most significant
    Put32(info, 0);    // and least significant
    return info;
}

// False when a node outgrows its 16-bit length.
bool Append(std::string& out, const TNode& node) {
    Pad(out);
    const std::size_t start = out.size();
    Put16(out, 0); // wLength, set below
    Put16(out, node.ValueLength);
    Put16(out, node.Text ? 1 : 0);
    for (char c : node.Key)
        Put16(out, static_cast<unsigned char>(c));
    Put16(out, 0);
    Pad(out);
    out += node.Value;
    for (const TNode& child : node.Children)
        if (!Append(out, child)) return false;
    const std::size_t length = out.size() - start;
    if (length > 0xFFFF) return false;
    out[start] = static_cast<char>(length & 0xFF);
    out[start + 1] = static_cast<char>((length >> 8) & 0xFF);
    return true;
}

} // namespace

std::string BuildVersionBlock(const TVersionBlockContent& content) {
    TNode root{"VS_VERSION_INFO", false, {}, 0, {}};
    if (content.FileVersion) {
        root.Value = FixedFileInfo(*content.FileVersion, content.ProductVersion);
        root.ValueLength = static_cast<std::uint16_t>(root.Value.size());
    }
    if (!content.StringTables.empty()) {
        TNode stringInfo{"StringFileInfo", true, {}, 0, {}};
        for (const auto& table : content.StringTables) {
            TNode tableNode{table.Key, true, {}, 0, {}};
            for (const auto& [key, text] : table.Strings)
                tableNode.Children.push_back(TextNode(key, text));
            stringInfo.Children.push_back(std::move(tableNode));
        }
        root.Children.push_back(std::move(stringInfo));
    }
    if (!content.Translations.empty()) {
        TNode translation{"Translation", false, {}, 0, {}};
        for (const auto& [language, codePage] : content.Translations)
            Put32(translation.Value, Pack(codePage, language));
        translation.ValueLength = static_cast<std::uint16_t>(translation.Value.size());
        root.Children.push_back(TNode{"VarFileInfo", true, {}, 0, {std::move(translation)}});
    }
    std::string block;
    if (!Append(block, root)) block.clear();
    return block;
}
