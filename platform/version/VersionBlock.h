// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The nodes of a version-information block held in memory. Every node is
//   WORD wLength       bytes of the node, its children included
//   WORD wValueLength  of the value: in characters when wType is 1 (text), else in bytes
//   WORD wType         1 text, 0 binary
//   WCHAR szKey[]      UTF-16 little-endian, zero-terminated
//   padding to a 32-bit boundary (counted from the block's start)
//   the value, padding to 32 bits, then the children up to wLength.
// The root, "VS_VERSION_INFO", holds the fixed file information as its value
// and the children "StringFileInfo" (string tables keyed by language and code
// page as eight hexadecimal digits, holding the strings) and "VarFileInfo"
// (the "Translation" array of language and code-page words).
//
// Nothing here trusts the block: a node must lie inside its parent, a key must
// end inside its node, a value is cut at its node's end.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

struct TVersionNode {
    std::size_t Offset = 0; // of the header, from the block's start
    std::size_t End = 0;    // Offset + wLength
    std::size_t KeyOffset = 0;
    std::size_t KeyUnits = 0; // UTF-16 units before the terminator
    bool Text = false;
    std::size_t ValueOffset = 0;
    std::size_t ValueSize = 0; // in bytes
    std::size_t ChildrenOffset = 0;
};

// Reads the node at `offset`, which must end by `limit`.
bool ReadVersionNode(std::string_view block, std::size_t offset, std::size_t limit, TVersionNode& node);

// The root node of a block.
bool ReadVersionRoot(std::string_view block, TVersionNode& root);

// Reads the child of `parent` at `cursor` and moves the cursor past it; start
// with the cursor at parent.ChildrenOffset. False after the last child.
bool NextVersionChild(std::string_view block, const TVersionNode& parent, std::size_t& cursor,
                      TVersionNode& child);

// The node named by a path of keys separated by backslashes, compared without
// regard to ASCII case: "\" is the root, "\StringFileInfo\040904E4\ProductName"
// a string. Empty components are skipped.
bool FindVersionNode(std::string_view block, std::string_view path, TVersionNode& node);

// The UTF-16 unit at `offset` (little-endian); the caller checks the range.
inline std::uint16_t Utf16At(std::string_view block, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(block[offset]) |
                                      (static_cast<unsigned char>(block[offset + 1]) << 8));
}

} // namespace platform
