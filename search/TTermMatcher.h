// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Finds every one of a set of terms in a text in one pass (Aho-Corasick), so
// that the cost of a subject does not grow with the number of terms. It works
// on bytes as they are: the caller lower-cases the terms and the texts with
// the same function, whatever the code page, and a term is found wherever its
// bytes occur.
//
// A text may be fed in pieces: the state after one piece carries the partial
// matches on, so a term that runs across the end of a piece is found in the
// next one. The search feeds "artist title " once a disc and each track name
// from the state after it.
//
// Limits: the automaton has one state per distinct term prefix, at most the
// terms' total length plus one. Its transitions form a table of states ×
// byte classes (the bytes the terms use, and one class for all others) when
// that fits in `tableLimit` entries, else the trie with its failure links is
// walked, which needs no table and is slower.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

class TTermMatcher {
  public:
    using TState = std::uint32_t;
    static constexpr std::size_t DefaultTableLimit = std::size_t{1} << 24; // 64 MB of transitions

    // A byte's replacement, applied to each text byte before it is matched.
    using TByteMap = std::array<unsigned char, 256>;

    // `patterns` are distinct and not empty; a pattern found is reported by
    // its index. With `fold`, a text byte b matches a pattern byte p when
    // (*fold)[b] == p: a lower-casing that maps byte to byte can be applied
    // this way instead of to a copy of the text.
    explicit TTermMatcher(const std::vector<std::string_view>& patterns, const TByteMap* fold = nullptr,
                          std::size_t tableLimit = DefaultTableLimit);

    // The state of an empty text.
    static constexpr TState Start() { return 0; }
    // Whether the transitions are a table (else the trie is walked).
    bool IsTable() const { return !Table.empty(); }

    // Feeds `text` from `state` and returns the state after it; calls
    // `found(pattern)` for each pattern that ends in `text` (a pattern that
    // ends several times is reported each time), or `found(pattern, end)`
    // with the offset in `text` just after its last byte when `found` takes it.
    template <typename Found> TState Feed(TState state, std::string_view text, Found&& found) const {
        const unsigned char* at = reinterpret_cast<const unsigned char*>(text.data());
        const unsigned char* const begin = at;
        const unsigned char* const end = at + text.size();
        if (IsTable()) {
            // A state is its row's offset in the table; the states that end
            // a pattern are numbered last, so one comparison tells them.
            const std::uint32_t* const table = Table.data();
            const std::uint8_t* const classes = Classes;
            const bool* const starts = Starts;
            const std::uint32_t firstOutput = FirstOutput;
            const std::uint32_t width = Width;
            while (at != end) {
                // From the empty prefix, the bytes that begin no pattern are
                // passed over without the table's chain of look-ups.
                if (state == 0) {
                    while (at != end && !starts[*at])
                        ++at;
                    if (at == end) break;
                }
                state = table[state + classes[*at++]];
                if (state >= firstOutput) [[unlikely]]
                    Report(state / width, found, static_cast<std::size_t>(at - begin));
            }
            return state;
        }
        for (; at != end; ++at) {
            state = Step(state, Classes[*at]);
            if (Own[state] != None || Link[state] != None)
                Report(state, found, static_cast<std::size_t>(at - begin) + 1);
        }
        return state;
    }

  private:
    static constexpr std::uint32_t None = UINT32_MAX;

    std::uint32_t Child(std::uint32_t node, std::uint8_t byteClass) const;
    TState Step(TState node, std::uint8_t byteClass) const;
    template <typename Found> void Report(std::uint32_t node, Found& found, std::size_t end) const {
        if (Own[node] != None) Call(found, Own[node], end);
        for (std::uint32_t at = Link[node]; at != None; at = Link[at])
            Call(found, Own[at], end);
    }
    template <typename Found> static void Call(Found& found, std::uint32_t pattern, std::size_t end) {
        if constexpr (std::is_invocable_v<Found&, std::uint32_t, std::size_t>)
            found(pattern, end);
        else
            found(pattern);
    }

    std::uint8_t Classes[256] = {};
    std::uint32_t Width = 1; // byte classes
    bool Starts[256] = {};   // the bytes that lead from the empty prefix
    // Indexed by state: the pattern that ends exactly there, and the nearest
    // shorter suffix state at which one ends.
    std::vector<std::uint32_t> Own;
    std::vector<std::uint32_t> Link;
    // The table: row offsets, the output states from FirstOutput on.
    std::vector<std::uint32_t> Table;
    std::uint32_t FirstOutput = 0;
    // The trie, walked when there is no table.
    std::vector<std::uint32_t> FirstChild;
    std::vector<std::uint32_t> NextSibling;
    std::vector<std::uint8_t> ClassOf;
    std::vector<std::uint32_t> Fail;
};
