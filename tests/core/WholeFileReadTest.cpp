// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// A file read in parts side by side is the file read in one pass: every part
// boundary in place, and a file that shrinks or grows during the read never
// gives bytes it did not hold.
#include "TestSupport.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using testing_support::TTempDir;

std::string NoisyBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() % 255 + 1); // no NUL: any byte left unread shows
    return bytes;
}

TEST(WholeFileRead, PartsSideBySideGiveTheFileAsOnePassDoes) {
    const TTempDir folder;
    const struct {
        std::size_t Size;
        std::size_t PartBytes;
        unsigned Threads;
    } cases[] = {
        {0, 7, 4},     {1, 7, 4},     {13, 7, 4},      {14, 7, 4},   {15, 7, 4},        {100, 7, 2},
        {4099, 64, 5}, {4099, 64, 1}, {4099, 4099, 8}, {4099, 0, 8}, {70000, 4096, 64},
    };
    for (const auto& c : cases) {
        const std::string content = NoisyBytes(c.Size, static_cast<unsigned>(c.Size));
        const auto path = folder.Write("parts.ini", content);
        platform::TFileBytes bytes;
        ASSERT_FALSE(platform::ReadWholeFile(path.string(), bytes, {c.Threads, c.PartBytes, {}, {}}));
        EXPECT_EQ(bytes.View(), content)
            << c.Size << " bytes in parts of " << c.PartBytes << " on " << c.Threads << " threads";
    }
}

TEST(WholeFileRead, TheLoadReadsOnItsOwnThreadsAndGivesTheSameCatalogue) {
    const TTempDir folder;
    std::string text;
    for (int disc = 0; disc < 400; ++disc)
        text += "[d" + std::to_string(disc % 350) + "]\r\nartist=a" + std::to_string(disc % 37) +
                "\r\ntitle=t\r\nnumtracks=2\r\n0=x\r\n1=y" + std::to_string(disc) + "\r\n";
    const auto path = folder.Write("cdplayer.ini", text);
    TSilentProgress silent;
    const FOLIODB whole(
        silent, [&] { return TIni::FromBytes(text); }, TLoadSettings{1, 0});
    for (const unsigned threads : {1u, 2u, 7u}) {
        const FOLIODB read(
            silent, [&] { return TIni::FromPath(path.string()); }, TLoadSettings{threads, 512});
        ASSERT_EQ(read.ArtistCount, whole.ArtistCount);
        EXPECT_EQ(read.DiscCount, whole.DiscCount);
        EXPECT_EQ(read.TrackCount, whole.TrackCount);
        for (std::size_t a = 0; a < whole.Artists.size(); ++a) {
            EXPECT_EQ(read.Artists[a].Name, whole.Artists[a].Name);
            ASSERT_EQ(read.Artists[a].CDs.size(), whole.Artists[a].CDs.size());
            for (std::size_t d = 0; d < whole.Artists[a].CDs.size(); ++d)
                EXPECT_EQ(read.Artists[a].CDs[d].Tracks[1], whole.Artists[a].CDs[d].Tracks[1]);
        }
    }
}

#ifndef _WIN32
// Another program shrinks or grows the file after its size was taken: the
// read gives the file as it is then, never bytes of the buffer left unread
// (the buffer is not zero-filled) and never the bytes cut off.
TEST(WholeFileRead, AFileThatShrinksOrGrowsDuringTheReadIsReadAsItIsThen) {
    const TTempDir folder;
    const std::string content = NoisyBytes(64 * 1024, 7);
    const std::string more = NoisyBytes(3 * 64 * 1024 + 5, 8);
    const struct {
        const char* Change;
        std::size_t Keep;   // bytes of the content left
        std::size_t Append; // bytes of `more` written after them
    } cases[] = {
        {"cut inside a part", 40000, 0},
        {"cut at a part's boundary", 8 * 4096, 0},
        {"cut to nothing", 0, 0},
        {"cut, then other bytes written past the old end", 40000, more.size()},
        {"grown by a few bytes", content.size(), 5},
        {"grown to four times", content.size(), more.size()},
    };
    for (const auto& c : cases) {
        const auto path = folder.Write("moving.ini", content);
        const std::string now = content.substr(0, c.Keep) + more.substr(0, c.Append);
        platform::TReadPlan plan{4,
                                 4096,
                                 [&] {
                                     const int fd = ::open(path.c_str(), O_WRONLY);
                                     ASSERT_GE(fd, 0);
                                     EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(c.Keep)), 0);
                                     EXPECT_EQ(
                                         ::pwrite(fd, more.data(), c.Append, static_cast<off_t>(c.Keep)),
                                         static_cast<ssize_t>(c.Append));
                                     ::close(fd);
                                 },
                                 {}};
        platform::TFileBytes bytes;
        ASSERT_FALSE(platform::ReadWholeFile(path.string(), bytes, plan)) << c.Change;
        EXPECT_EQ(bytes.View().size(), now.size()) << c.Change;
        EXPECT_TRUE(bytes.View() == now) << c.Change;
    }
}
#endif

} // namespace
