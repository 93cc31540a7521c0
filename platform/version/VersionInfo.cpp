// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/version/VersionInfo.h"

#include "platform/CodePage.h"
#include "platform/version/VersionBlock.h"
#include "platform/version/VersionLocator.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// The block of a file, when its root node is sound.
std::optional<std::string> ReadBlock(const TByteSource& file) {
    const auto range = FindVersionBlock(file);
    std::uint16_t length = 0;
    if (!range || !file.U16(range->Offset, false, length) || length > range->Size) return std::nullopt;
    std::string block(length, '\0');
    if (!file.Read(range->Offset, block.data(), block.size())) return std::nullopt;
    TVersionNode root;
    if (!ReadVersionRoot(block, root)) return std::nullopt;
    return block;
}

// Where the 8-bit copy of a text value lives: half its offset into the area
// after the block. Text values of distinct nodes are at least a node header
// apart, so their copies (at most one byte per UTF-16 unit, plus the
// terminator) never meet, and the last one ends inside the area.
std::size_t AnsiCopyOffset(std::size_t blockLength, const TVersionNode& node) {
    return blockLength + node.ValueOffset / 2;
}

void ConvertText(std::string_view block, const TVersionNode& node, unsigned char* out) {
    std::size_t at = node.ValueOffset;
    const std::size_t end = node.ValueOffset + node.ValueSize / 2 * 2;
    while (at < end) {
        char32_t unit = Utf16At(block, at);
        at += 2;
        if (unit == 0) break;
        if (unit >= 0xD800 && unit < 0xDC00 && at < end) {
            const char32_t low = Utf16At(block, at);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        // The block's one translation is for Windows-1252.
        std::string bytes;
        const bool held = TCodePage::Windows1252().Encode(unit, bytes) && bytes.size() == 1;
        *out++ = held ? static_cast<unsigned char>(bytes[0]) : static_cast<unsigned char>('?');
    }
    *out = 0;
}

// Converts the text value of every node; the walk keeps its own stack, so a
// deeply nested block cannot exhaust the program's.
void ConvertAllText(std::string_view block, unsigned char* data) {
    TVersionNode root;
    if (!ReadVersionRoot(block, root)) return;
    std::vector<TVersionNode> pending{root};
    while (!pending.empty()) {
        const TVersionNode node = pending.back();
        pending.pop_back();
        if (node.Text) ConvertText(block, node, data + AnsiCopyOffset(block.size(), node));
        std::size_t cursor = node.ChildrenOffset;
        TVersionNode child;
        while (NextVersionChild(block, node, cursor, child))
            pending.push_back(child);
    }
}

} // namespace

std::uint32_t VersionInfoSize(const TByteSource& file) {
    const auto block = ReadBlock(file);
    return block ? static_cast<std::uint32_t>(2 * block->size()) : 0;
}

bool VersionInfo(const TByteSource& file, std::uint32_t size, void* data) {
    const auto block = ReadBlock(file);
    if (!block || size < 2 * block->size()) return false;
    auto* bytes = static_cast<unsigned char*>(data);
    std::memcpy(bytes, block->data(), block->size());
    std::memset(bytes + block->size(), 0, block->size());
    ConvertAllText(*block, bytes);
    return true;
}

std::uint32_t ReadVersionInfoSize(const char* fileName) {
    if (fileName == nullptr) return 0;
    return VersionInfoSize(TFileSource(fileName));
}

bool ReadVersionInfo(const char* fileName, std::uint32_t size, void* data) {
    if (fileName == nullptr || data == nullptr) return false;
    return VersionInfo(TFileSource(fileName), size, data);
}

bool QueryVersionValue(const void* block, const char* subBlock, const void** buffer, unsigned* length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr) return false;
    const auto* bytes = static_cast<const unsigned char*>(block);
    const std::size_t blockLength = bytes[0] | (bytes[1] << 8);
    const std::string_view view(reinterpret_cast<const char*>(bytes), blockLength);
    TVersionNode node;
    if (!FindVersionNode(view, subBlock, node)) return false;
    if (node.Text) {
        const char* text = reinterpret_cast<const char*>(bytes + AnsiCopyOffset(blockLength, node));
        *buffer = text;
        *length = static_cast<unsigned>(std::strlen(text) + 1);
        return true;
    }
    if (node.ValueSize == 0) return false;
    *buffer = bytes + node.ValueOffset;
    *length = static_cast<unsigned>(node.ValueSize);
    return true;
}

} // namespace platform
