// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The pinned Windows stand-ins: code page, lower-casing, comparison, pieces.
#include "TestSupport.h"
#include "platform/CharLower.h"
#include "platform/CodePage.h"
#include "platform/CompareText.h"
#include "platform/RunOnThreads.h"
#include "platform/TextFile.h"
#include "platform/TextPieces.h"
#include "platform/ThreadCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

const platform::TCodePage& Cp1252 = platform::TCodePage::Windows1252();

char32_t Decode1252(unsigned char byte) {
    const std::string text(1, static_cast<char>(byte));
    std::size_t at = 0;
    return Cp1252.Decode(text, at);
}

TEST(CodePage, HighBytesMapAsWindowsMapsThem) {
    EXPECT_EQ(Decode1252(0x80), U'\u20AC');
    EXPECT_EQ(Decode1252(0x9F), U'\u0178');
    for (const unsigned unassigned : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du})
        EXPECT_EQ(Decode1252(static_cast<unsigned char>(unassigned)), unassigned);
    EXPECT_EQ(Decode1252(0xE9), U'\u00E9');
    EXPECT_EQ(platform::AnsiToUtf8(Cp1252, "Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    std::string back;
    ASSERT_TRUE(platform::Utf8ToAnsi(Cp1252, platform::AnsiToUtf8(Cp1252, all), back));
    EXPECT_EQ(back, all);
    EXPECT_TRUE(platform::Utf8ToAnsi(Cp1252, "\xE4\xB8\xAD", back)); // not in the code page
    EXPECT_EQ(back, "?");
    EXPECT_FALSE(platform::Utf8ToAnsi(Cp1252, "\xC3", back)); // cut short
    EXPECT_EQ(back, "?");
}

TEST(CharLower, TheTableOfTheCodePage) {
    EXPECT_EQ(platform::AnsiLowerCase(Cp1252, "AZaz09[@"), "azaz09[@");
    EXPECT_EQ(platform::AnsiLowerCase(Cp1252, "\xC0\xD6\xD8\xDE\xD7\xDF"), "\xE0\xF6\xF8\xFE\xD7\xDF");
    EXPECT_EQ(platform::AnsiLowerCase(Cp1252, "\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");
    int changed = 0;
    for (int i = 0; i < 256; ++i)
        changed += (*Cp1252.ByteLowerTable())[static_cast<std::size_t>(i)] != i;
    EXPECT_EQ(changed, 26 + 30 + 4);
}

TEST(CompareText, LowerCasedBytesUnsignedShorterFirst) {
    EXPECT_EQ(platform::CompareIgnoreCase(Cp1252, "ABBA", "abba"), 0);
    EXPECT_LT(platform::CompareIgnoreCase(Cp1252, "", "a"), 0);
    EXPECT_LT(platform::CompareIgnoreCase(Cp1252, "ab", "abc"), 0);
    EXPECT_LT(platform::CompareIgnoreCase(Cp1252, "9", "a"), 0);
    EXPECT_LT(platform::CompareIgnoreCase(Cp1252, "zebra", "\xC4rzte"), 0); // 0xE4 after every ASCII letter
    EXPECT_LT(platform::CompareIgnoreCase(Cp1252, " x", "a"), 0);
    EXPECT_GT(platform::CompareIgnoreCase(Cp1252, "\xC9", "\xE8"), 0);
}

// The pieces as text mode reads them: each with its line break, if any.
std::vector<std::string> Pieces(const std::string& bytes) {
    std::vector<std::string> pieces;
    std::string_view rest = bytes;
    platform::TPiece piece;
    while (platform::ReadPiece(rest, piece))
        pieces.push_back(std::string(piece.Body) + (piece.LineBreak ? "\n" : ""));
    return pieces;
}

TEST(TextFile, PiecesOfTextModeReading) {
    EXPECT_EQ(Pieces("a\r\nb\rc\n\r\n"), (std::vector<std::string>{"a\n", "b\rc\n", "\n"}));
    EXPECT_EQ(Pieces("x\r"), (std::vector<std::string>{"x\r"}));
    EXPECT_EQ(Pieces(std::string("ab\0cd\nef", 8)), (std::vector<std::string>{"ab", "ef"}));
    const auto split = Pieces(std::string(600, 'z') + "\n");
    ASSERT_EQ(split.size(), 3u);
    EXPECT_EQ(split[0].size(), 255u);
    EXPECT_EQ(split[1].size(), 255u);
    EXPECT_EQ(split[2], std::string(90, 'z') + "\n");
    EXPECT_TRUE(Pieces("").empty());
}

TEST(TextFile, ACrLfPairIsOneCharacterOfThe255) {
    const std::string z254(254, 'z'), z255(255, 'z');
    struct {
        std::string Bytes;
        std::vector<std::string> Read;
    } const cases[] = {
        {z254 + "\r\n" + "a", {z254 + "\n", "a"}}, // the pair is the 255th character
        {z255 + "\r\n", {z255, "\n"}},             // no room left for it
        {z255 + "\n", {z255, "\n"}},
        {z254 + "\r\r\n", {z254 + "\r", "\n"}}, // a lone CR before the pair counts
        {"a\r\r\nb", {"a\r\n", "b"}},
        {std::string("a\0b\r\nc", 6), {"a", "c"}}, // a NUL loses the rest, line break included
        {z255 + "\r", {z255, "\r"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(c.Bytes), c.Read) << c.Bytes.size();
}

// The pieces of TPieceReader against those of ReadPiece, each piece's
// offset and body as places in the one text, and the first "=" of each.
void ExpectPiecesAsReadPieceCuts(const std::string& bytes) {
    std::string_view rest = bytes;
    platform::TPieceReader reader(bytes);
    platform::TPiece plain, fast;
    for (;;) {
        ASSERT_EQ(reader.Offset(), bytes.size() - rest.size());
        const bool more = platform::ReadPiece(rest, plain);
        ASSERT_EQ(reader.Next(fast), more);
        if (!more) break;
        ASSERT_EQ(fast.Body.data(), plain.Body.data());
        ASSERT_EQ(fast.Body.size(), plain.Body.size());
        ASSERT_EQ(fast.LineBreak, plain.LineBreak);
        for (const std::string_view front : {fast.Body, fast.Body.substr(0, fast.Body.size() / 2)})
            ASSERT_EQ(reader.FindEquals(front), front.find('=')) << front;
    }
    EXPECT_FALSE(reader.Next(fast));
}

TEST(TextFile, PiecesFoundBlockByBlockAreThoseOfReadPiece) {
    std::vector<std::string> cases = {"", "\n", "\r", "\r\n", std::string(1, '\0'), "a", "[x]\r\n"};
    // A line break, a CR LF pair and a NUL at every place of the first
    // blocks, a line break or NUL right after, and no line break at the end.
    for (std::size_t at = 0; at < 3 * platform::BreakBlock; ++at) {
        const std::string lead(at, 'a');
        for (const char* end : {"\n", "\r\n", "\r", "\n\n", "\r\r\n"}) {
            cases.push_back(lead + end);
            cases.push_back(lead + end + "b");
            cases.push_back(lead + end + std::string(at, 'c') + "\n");
        }
        cases.push_back(lead + std::string(1, '\0') + "b\nc");
        cases.push_back(lead + "=" + std::string(at, 'v') + "=\n" + lead + "\r\n=");
        cases.push_back(lead + "\n" + std::string(1, '\0') + "\n");
    }
    // Lines about as long as a piece, cut at 255 characters, and longer ones.
    for (std::size_t length = 250; length <= 260; ++length)
        for (const char* end : {"\n", "\r\n", "\r", "", "\r\r\n"})
            for (const std::size_t lead : {0, 1, 63, 64, 65})
                cases.push_back(std::string(lead, 'l') + std::string(length, 'z') + end + "next\n");
    cases.push_back(std::string(5000, 'z'));
    cases.push_back(std::string(5000, 'z') + "\n" + std::string(5000, '\r'));
    // Bytes at random from the ones that matter, in texts of every length up
    // to a few blocks.
    std::uint32_t state = 12345;
    for (std::size_t length = 0; length < 700; ++length)
        for (int round = 0; round < 4; ++round) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i) {
                state = state * 1664525u + 1013904223u;
                const std::uint32_t pick = state >> 24;
                const std::uint32_t breaks = round < 2 ? 8 : 1; // lines of some 30 bytes, or hundreds
                text += pick < breaks ? '\n' : pick < 14 ? '\r' : pick < 16 ? '\0' : pick < 40 ? '=' : 'x';
            }
            cases.push_back(text);
        }
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        ExpectPiecesAsReadPieceCuts(bytes);
        if (testing::Test::HasFatalFailure()) return;
    }
}

} // namespace

TEST(ThreadCount, OnlyAWholeNumberFromOneAsksForThreads) {
    const struct {
        const char* Text;
        unsigned Wanted;
    } cases[] = {{"1", 1}, {"8", 8},  {"64", 64}, {"65", 64}, {"99999999999999999999", 64},
                 {"0", 0}, {"-3", 0}, {"+2", 0},  {" 2", 0},  {"2x", 0},
                 {"", 0},  {"abc", 0}};
    for (const auto& c : cases) {
        const testing_support::TSetEnv threads("TUNEFOLIO_THREADS", c.Text);
        EXPECT_EQ(platform::ThreadsFromEnvironment(), c.Wanted) << '"' << c.Text << '"';
    }
    const testing_support::TSetEnv unset("TUNEFOLIO_THREADS", nullptr);
    EXPECT_EQ(platform::ThreadsFromEnvironment(), 0u);
}

// A team's threads take the jobs of one step after another, each step with
// as many of them as it asks for; a job that shares out work of its own, or
// fails, meets what it would without the team.
TEST(ThreadTeam, StepAfterStepEveryJobOnceOnTheThreadsAskedFor) {
    const platform::TThreadTeam team(4);
    for (const unsigned threads : {4u, 2u, 1u, 8u, 3u}) {
        std::vector<std::atomic<int>> done(100);
        std::mutex lock;
        std::set<std::thread::id> ran;
        platform::RunOnThreads(threads, done.size(), [&](std::size_t i) {
            ++done[i];
            // A job that shares out work of its own while the step is under way.
            if (i == 7) platform::RunOnThreads(2, 10, [&](std::size_t j) { done[j + 50] += 0; });
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const std::lock_guard guard(lock);
            ran.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < done.size(); ++i)
            EXPECT_EQ(done[i], 1) << threads << " threads, job " << i;
        EXPECT_LE(ran.size(), std::min(threads, 4u)) << threads;
    }
    EXPECT_THROW(platform::RunOnThreads(4, 20,
                                        [](std::size_t i) {
                                            if (i == 5) throw std::runtime_error("job 5");
                                        }),
                 std::runtime_error);
    int after = 0;
    platform::RunOnThreads(4, 1, [&](std::size_t) { ++after; });
    EXPECT_EQ(after, 1); // the team goes on after a failed step
}
