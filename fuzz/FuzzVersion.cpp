// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The version-block reader over arbitrary files: PE and ELF images found by
// their headers, and the bytes taken as a block of their own. Every node
// walked must lie inside its parent, every value handed out inside the
// buffer, and every text end within it; TVersion reads the same file as the
// About box reads the executable.
#include "FuzzCheck.h"
#include "ScratchFile.h"

#include "platform/version/TVersion.h"
#include "platform/version/VersionBlock.h"
#include "platform/version/VersionInfo.h"
#include "platform/version/VersionLocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Room for the paths of a deep block without letting them grow quadratic.
constexpr std::size_t MaxNodes = 512;

// The key of a node as the 8-bit text a query names it by; empty when no
// query can (an empty key, a backslash, a unit above 255).
std::string KeyText(std::string_view block, const platform::TVersionNode& node) {
    std::string key;
    for (std::size_t i = 0; i < node.KeyUnits; ++i) {
        const std::uint16_t unit = platform::Utf16At(block, node.KeyOffset + 2 * i);
        if (unit == '\\' || unit > 255) return {};
        key += static_cast<char>(unit);
    }
    return key;
}

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void CheckNode(std::string_view block, const platform::TVersionNode& node, std::size_t begin,
               std::size_t end) {
    FUZZ_CHECK(begin <= node.Offset && node.Offset < node.End && node.End <= end);
    FUZZ_CHECK(node.KeyOffset + 2 * node.KeyUnits + 2 <= node.End);
    FUZZ_CHECK(node.ValueOffset <= node.End && node.ValueSize <= node.End - node.ValueOffset);
    FUZZ_CHECK(node.ChildrenOffset <= node.End && node.End <= block.size());
}

// Walks every node (breadth first, with a list instead of recursion) and
// gives the path of each. A node that a path leads to (on every level the
// first child of its name) must be the one FindVersionNode finds.
std::vector<std::string> WalkBlock(std::string_view block) {
    std::vector<std::string> paths;
    platform::TVersionNode root;
    if (!platform::ReadVersionRoot(block, root)) return paths;
    CheckNode(block, root, 0, block.size());
    struct TPending {
        platform::TVersionNode Node;
        std::string Path;
        bool Reachable;
    };
    std::vector<TPending> pending{{root, "\\", true}};
    for (std::size_t next = 0; next < pending.size() && pending.size() < MaxNodes; ++next) {
        const TPending parent = pending[next];
        std::vector<std::string> seen; // the keys of the children before, lower-cased
        std::size_t cursor = parent.Node.ChildrenOffset;
        platform::TVersionNode child;
        while (pending.size() < MaxNodes && platform::NextVersionChild(block, parent.Node, cursor, child)) {
            CheckNode(block, child, parent.Node.ChildrenOffset, parent.Node.End);
            FUZZ_CHECK(cursor <= parent.Node.End);
            const std::string key = KeyText(block, child);
            const std::string lower = AsciiLower(key);
            const bool first = std::find(seen.begin(), seen.end(), lower) == seen.end();
            seen.push_back(lower);
            pending.push_back({child, parent.Path + key + "\\", parent.Reachable && !key.empty() && first});
        }
    }
    for (const TPending& walked : pending) {
        paths.push_back(walked.Path);
        if (!walked.Reachable) continue;
        platform::TVersionNode found;
        FUZZ_CHECK(platform::FindVersionNode(block, walked.Path, found) &&
                   found.Offset == walked.Node.Offset);
    }
    return paths;
}

// The values a query hands out stay inside the buffer the block was read into.
void CheckQuery(const std::vector<unsigned char>& info, const std::string& path) {
    const void* value = nullptr;
    unsigned length = 0;
    if (!platform::QueryVersionValue(info.data(), path.c_str(), &value, &length)) return;
    const auto* begin = static_cast<const unsigned char*>(value);
    FUZZ_CHECK(begin >= info.data() && length <= static_cast<std::size_t>(info.data() + info.size() - begin));
}

void CheckImage(std::string_view bytes) {
    const platform::TMemorySource source(bytes);
    if (const auto range = platform::FindVersionBlock(source))
        FUZZ_CHECK(range->Offset <= bytes.size() && range->Size <= bytes.size() - range->Offset);
    const std::uint32_t size = platform::VersionInfoSize(source);
    if (size == 0) return;
    std::vector<unsigned char> small(size - 1);
    FUZZ_CHECK(!platform::VersionInfo(source, size - 1, small.data()));
    std::vector<unsigned char> info(size);
    FUZZ_CHECK(platform::VersionInfo(source, size, info.data()));
    const std::string_view block(reinterpret_cast<const char*>(info.data()), info[0] | (info[1] << 8));
    FUZZ_CHECK(2 * block.size() == size);
    for (const std::string& path : WalkBlock(block))
        CheckQuery(info, path);
    for (const char* path : {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo", "", "\\\\x\\"})
        CheckQuery(info, path);
}

// TVersion reads a file by name, as the About box reads the executable.
void CheckFile(std::string_view bytes) {
    static const TScratchFile scratch("tunefolio-fuzz-version");
    const TVersion version(scratch.Holding(bytes));
    FUZZ_CHECK(VersionText(version).starts_with("Version "));
    FUZZ_CHECK(version.Major >= 0 && version.Major <= 0xFFFF && version.Build >= 0 &&
               version.Build <= 0xFFFF);
    if (version.Language.empty()) FUZZ_CHECK(version.ProductName.empty() && version.FileVersion.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckImage(bytes);
    WalkBlock(bytes); // the bytes as a raw block
    CheckFile(bytes);
    return 0;
}
