// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "search/TTermMatcher.h"

#include <algorithm>

TTermMatcher::TTermMatcher(const std::vector<std::string_view>& patterns, const TByteMap* fold,
                           std::size_t tableLimit) {
    // Byte classes: each byte the patterns use its own, all others class 0
    // (when every byte is used there are no others). A text byte has the
    // class of what `fold` makes of it.
    bool used[256] = {};
    for (const std::string_view pattern : patterns)
        for (const char c : pattern)
            used[static_cast<unsigned char>(c)] = true;
    const auto usedCount = static_cast<std::uint32_t>(std::count(std::begin(used), std::end(used), true));
    std::uint8_t patternClasses[256] = {};
    std::uint32_t next = usedCount == 256 ? 0 : 1;
    for (unsigned b = 0; b < 256; ++b)
        if (used[b]) patternClasses[b] = static_cast<std::uint8_t>(next++);
    Width = next;
    for (unsigned b = 0; b < 256; ++b)
        Classes[b] = patternClasses[fold != nullptr ? (*fold)[b] : b];

    // The trie: node 0 is the empty prefix.
    FirstChild.assign(1, None);
    NextSibling.assign(1, None);
    ClassOf.assign(1, 0);
    Own.assign(1, None);
    for (std::uint32_t p = 0; p < patterns.size(); ++p) {
        std::uint32_t node = 0;
        for (const char c : patterns[p]) {
            const std::uint8_t byteClass = patternClasses[static_cast<unsigned char>(c)];
            std::uint32_t child = Child(node, byteClass);
            if (child == None) {
                child = static_cast<std::uint32_t>(FirstChild.size());
                FirstChild.push_back(None);
                NextSibling.push_back(FirstChild[node]);
                ClassOf.push_back(byteClass);
                Own.push_back(None);
                FirstChild[node] = child;
            }
            node = child;
        }
        Own[node] = p;
    }
    const std::size_t nodes = FirstChild.size();
    bool starts[256] = {};
    for (std::uint32_t child = FirstChild[0]; child != None; child = NextSibling[child])
        starts[ClassOf[child]] = true;
    for (unsigned b = 0; b < 256; ++b)
        Starts[b] = starts[Classes[b]];

    // Failure links in breadth-first order, so that a node's link (a shorter
    // prefix) is settled before the node; with them the output links.
    std::vector<std::uint32_t> order{0};
    order.reserve(nodes);
    Fail.assign(nodes, 0);
    Link.assign(nodes, None);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::uint32_t node = order[i];
        for (std::uint32_t child = FirstChild[node]; child != None; child = NextSibling[child]) {
            order.push_back(child);
            if (node == 0) continue; // a first byte falls back to the empty prefix
            const std::uint32_t fail = Step(Fail[node], ClassOf[child]);
            Fail[child] = fail;
            Link[child] = Own[fail] != None ? fail : Link[fail];
        }
    }

    if (nodes * Width > std::min<std::size_t>(tableLimit, UINT32_MAX)) return; // walk the trie

    // The table, in a numbering that puts the nodes that report last.
    std::vector<std::uint32_t> number(nodes);
    std::uint32_t counted = 0;
    for (const bool reports : {false, true}) {
        if (reports) FirstOutput = counted * Width;
        for (const std::uint32_t node : order)
            if ((Own[node] != None || Link[node] != None) == reports) number[node] = counted++;
    }

    Table.assign(nodes * Width, 0);
    for (const std::uint32_t node : order) {
        std::uint32_t* const row = Table.data() + std::size_t{number[node]} * Width;
        if (node != 0) {
            const std::uint32_t* const fallback = Table.data() + std::size_t{number[Fail[node]]} * Width;
            std::copy(fallback, fallback + Width, row);
        }
        for (std::uint32_t child = FirstChild[node]; child != None; child = NextSibling[child])
            row[ClassOf[child]] = number[child] * Width;
    }
    std::vector<std::uint32_t> own(nodes), link(nodes);
    for (std::uint32_t node = 0; node < nodes; ++node) {
        own[number[node]] = Own[node];
        link[number[node]] = Link[node] == None ? None : number[Link[node]];
    }
    Own = std::move(own);
    Link = std::move(link);
    FirstChild = {};
    NextSibling = {};
    ClassOf = {};
    Fail = {};
}

std::uint32_t TTermMatcher::Child(std::uint32_t node, std::uint8_t byteClass) const {
    for (std::uint32_t child = FirstChild[node]; child != None; child = NextSibling[child])
        if (ClassOf[child] == byteClass) return child;
    return None;
}

TTermMatcher::TState TTermMatcher::Step(TState node, std::uint8_t byteClass) const {
    for (;;) {
        if (const std::uint32_t child = Child(node, byteClass); child != None) return child;
        if (node == 0) return 0;
        node = Fail[node];
    }
}
