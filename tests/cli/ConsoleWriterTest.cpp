// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// What a Windows console is handed: whole lines as UTF-16, however the
// bytes arrived, every character intact.
#ifdef _WIN32
#include "cli/ConsoleWriter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TConsole {
    std::vector<std::wstring> Writes;
    TConsoleBuffer::TSink Sink() {
        return [this](std::wstring_view text) { Writes.emplace_back(text); };
    }
};

TEST(ConsoleWriter, HandsOnWholeLinesWithCharactersCutBetweenWritesJoined) {
    TConsole console;
    {
        TConsoleBuffer buffer(CP_UTF8, console.Sink());
        std::ostream out(&buffer);
        out << "Caf\xC3";                 // the é cut after its first byte
        out.write("\xA9 & Co\n  Un", 11); // ... completed, a line and the start of the next
        EXPECT_EQ(console.Writes, std::vector<std::wstring>{L"Caf\u00E9 & Co\n"});
        out << '\n' << "\xE2\x82\xAC";
        out.flush(); // a flush hands on what there is, line or not
        EXPECT_EQ(console.Writes, (std::vector<std::wstring>{L"Caf\u00E9 & Co\n", L"  Un\n", L"\u20AC"}));
        out << "tail without a line break";
    }
    EXPECT_EQ(console.Writes.back(), L"tail without a line break"); // nothing lost at the end
}

TEST(ConsoleWriter, RawOutputIsReadInTheAnsiCodePage) {
    TConsole console;
    TConsoleBuffer buffer(CP_ACP, console.Sink());
    std::ostream out(&buffer);
    out << "caf\xE9\n";
    ASSERT_EQ(console.Writes.size(), 1u);
    wchar_t expected[8] = {};
    ASSERT_EQ(::MultiByteToWideChar(CP_ACP, 0, "caf\xE9\n", 5, expected, 8), 5);
    EXPECT_EQ(console.Writes[0], expected);
}

} // namespace
#endif
