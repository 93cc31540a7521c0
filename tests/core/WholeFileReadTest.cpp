// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// A file read in parts side by side is the file read in one pass: every part
// boundary in place, and a file that shrinks or grows during the read never
// gives bytes it did not hold.
#include "TestSupport.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>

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
        ASSERT_FALSE(platform::ReadWholeFile(path.string(), bytes, c.Threads, c.PartBytes));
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
// Another program cuts the file to half and writes the rest back, over and
// over, while it is read in parts: whatever a read gives is a beginning of
// the file's bytes, never bytes of a buffer left unread.
TEST(WholeFileRead, AFileThatShrinksAndGrowsDuringTheReadGivesABeginningOfIt) {
    const TTempDir folder;
    const std::string content = NoisyBytes(1 << 20, 7);
    const auto path = folder.Write("moving.ini", content);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::size_t half = content.size() / 2;
        while (!done) {
            ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(half)), 0);
            ASSERT_EQ(::pwrite(fd, content.data() + half, content.size() - half, static_cast<off_t>(half)),
                      static_cast<ssize_t>(content.size() - half));
        }
        ::close(fd);
    });
    int bad = -1;
    for (int run = 0; run < 300 && bad < 0; ++run) {
        platform::TFileBytes bytes;
        const std::error_code error = platform::ReadWholeFile(path.string(), bytes, 4, 16384);
        const std::string_view read = bytes.View();
        if (error || read.size() > content.size() || read != std::string_view(content).substr(0, read.size()))
            bad = run;
    }
    done = true;
    writer.join();
    EXPECT_EQ(bad, -1) << "a read that is not a beginning of the file";
}
#endif

} // namespace
