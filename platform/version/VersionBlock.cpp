// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/version/VersionBlock.h"

namespace platform {
namespace {

constexpr std::size_t HeaderSize = 6;

std::uint16_t WordAt(std::string_view block, std::size_t offset) {
    return Utf16At(block, offset);
}

// Rounds up to a 32-bit boundary; never beyond `limit`.
std::size_t Align(std::size_t offset, std::size_t limit) {
    const std::size_t aligned = offset + (4 - offset % 4) % 4;
    return aligned < limit ? aligned : limit;
}

char32_t AsciiLower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool KeyIs(std::string_view block, const TVersionNode& node, std::string_view name) {
    if (node.KeyUnits != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char32_t unit = Utf16At(block, node.KeyOffset + 2 * i);
        if (AsciiLower(unit) != AsciiLower(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

} // namespace

bool ReadVersionNode(std::string_view block, std::size_t offset, std::size_t limit, TVersionNode& node) {
    if (limit > block.size() || offset > limit || limit - offset < HeaderSize) return false;
    const std::size_t length = WordAt(block, offset);
    const std::size_t valueLength = WordAt(block, offset + 2);
    const bool text = WordAt(block, offset + 4) == 1;
    if (length < HeaderSize || length > limit - offset) return false;

    TVersionNode read;
    read.Offset = offset;
    read.End = offset + length;
    read.KeyOffset = offset + HeaderSize;
    std::size_t at = read.KeyOffset;
    for (;;) {
        if (read.End - at < 2) return false; // the key does not end inside the node
        if (Utf16At(block, at) == 0) break;
        at += 2;
    }
    read.KeyUnits = (at - read.KeyOffset) / 2;
    read.Text = text;
    read.ValueOffset = Align(at + 2, read.End);
    const std::size_t room = read.End - read.ValueOffset;
    const std::size_t wanted = text ? 2 * valueLength : valueLength;
    read.ValueSize = wanted < room ? wanted : room;
    read.ChildrenOffset = Align(read.ValueOffset + read.ValueSize, read.End);
    node = read;
    return true;
}

bool ReadVersionRoot(std::string_view block, TVersionNode& root) {
    return ReadVersionNode(block, 0, block.size(), root);
}

bool NextVersionChild(std::string_view block, const TVersionNode& parent, std::size_t& cursor,
                      TVersionNode& child) {
    if (!ReadVersionNode(block, cursor, parent.End, child)) return false;
    cursor = Align(child.End, parent.End);
    return true;
}

bool FindVersionNode(std::string_view block, std::string_view path, TVersionNode& node) {
    TVersionNode current;
    if (!ReadVersionRoot(block, current)) return false;
    while (!path.empty()) {
        const std::size_t slash = path.find('\\');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        std::size_t cursor = current.ChildrenOffset;
        TVersionNode child;
        bool found = false;
        while (NextVersionChild(block, current, cursor, child)) {
            if (KeyIs(block, child, name)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
        current = child;
    }
    node = current;
    return true;
}

} // namespace platform
