// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// A large file seen in place stays what it was when it was read, whatever
// another program then does to the file: a writer waits while the bytes are
// copied, a file that cannot be held so is read, and a page that can no
// longer be read gives zeros rather than the end of the program.
#include "platform/MappedText.h"
#include "TestSupport.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef __linux__
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using testing_support::TTempDir;

#ifdef __linux__

// Sections enough to pass the size from which files are mapped.
std::string LargeCollection() {
    std::string text;
    for (int disc = 0; text.size() < 2 * platform::MinMappedBytes; ++disc) {
        text += "[" + std::to_string(100000 + disc) + "]\r\nartist=Artist " + std::to_string(disc % 97) +
                "\r\ntitle=Title " + std::to_string(disc) + "\r\nnumtracks=3\r\n";
        for (int n = 0; n < 3; ++n)
            text += std::to_string(n) + "=Track " + std::to_string(disc * 3 + n) + "\r\n";
    }
    return text;
}

std::vector<std::string> Texts(const FOLIODB& db) {
    std::vector<std::string> texts;
    for (const TArtist& artist : db.Artists)
        for (const TCD& cd : artist.CDs) {
            texts.emplace_back(artist.Name);
            texts.emplace_back(cd.Title());
            for (const std::string_view track : cd.Tracks)
                texts.emplace_back(track);
        }
    return texts;
}

class TOpenFile {
  public:
    TOpenFile(const std::filesystem::path& path, int flags) : Fd(::open(path.c_str(), flags | O_CLOEXEC)) {}
    ~TOpenFile() {
        if (Fd >= 0) ::close(Fd);
    }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;
    const int Fd;
};

// Another program (a child process here) rewrites the file while the
// catalogue is open: its open waits until the bytes are ours, then it cuts
// the file short and writes it anew; the catalogue reads as before.
TEST(MappedText, AProgramThatRewritesTheFileWaitsAndTheCatalogueStaysAsRead) {
    const TTempDir folder;
    const std::string text = LargeCollection();
    const auto path = folder.Write("cdplayer.ini", text);
    TSilentProgress silent;
    const FOLIODB expected(silent, [&] { return TIni::FromBytes(text); });
    for (const unsigned threads : {1u, 4u}) {
        const FOLIODB db(
            silent, [&] { return TIni::FromPath(path.string()); }, TLoadSettings{threads, 0});
        const char* const before = db.FileText().data();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
            const char rewritten[] = "[1]\r\nartist=Someone else\r\n";
            const bool ok = fd >= 0 && ::write(fd, rewritten, sizeof rewritten - 1) == sizeof rewritten - 1;
            ::_exit(ok ? 0 : 1);
        }
        // Waited for by polling: a sanitizer's run holds the lease's signal
        // back while a thread blocks in a call it does not know.
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(ended, child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer could not rewrite the file";
        EXPECT_EQ(db.FileText().data(), before); // the same addresses, now our own memory
        EXPECT_EQ(db.FileText(), text) << threads << " threads";
        EXPECT_EQ(Texts(db), Texts(expected)) << threads << " threads";
        folder.Write("cdplayer.ini", text); // for the next round
    }
}

TEST(MappedText, AWriterThatCannotWaitIsRefusedOnceAndTheBytesAreCopied) {
    const TTempDir folder;
    const std::string text = LargeCollection();
    const auto path = folder.Write("cdplayer.ini", text);
    const TOpenFile reading(path, O_RDONLY);
    const auto mapped = platform::TMappedText::Map(reading.Fd, 2);
    ASSERT_TRUE(mapped) << "this file system grants no read lease";
    EXPECT_TRUE(mapped->Shared());
    {
        const TOpenFile writer(path, O_WRONLY | O_NONBLOCK);
        EXPECT_EQ(writer.Fd, -1);
        EXPECT_EQ(errno, EWOULDBLOCK);
    }
    // The signal comes on its own time; no bound but the system's own limit.
    for (int wait = 0; mapped->Shared() && wait < 45000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(mapped->Shared());
    EXPECT_EQ(std::string_view(mapped->Data(), mapped->Size()), text);
    const TOpenFile writer(path, O_WRONLY | O_NONBLOCK);
    EXPECT_GE(writer.Fd, 0) << "the lease was not given back";
}

// Where the lease cannot be had, or the file is small, it is read; the bytes
// are the same either way.
TEST(MappedText, AFileThatCannotBeHeldUnchangedIsRead) {
    const TTempDir folder;
    const std::string large = LargeCollection();
    const std::string small = large.substr(0, platform::MinMappedBytes - 1);
    for (const bool heldForWriting : {false, true})
        for (const std::string* text : {&large, &small}) {
            const auto path = folder.Write("cdplayer.ini", *text);
            const TOpenFile writer(path, heldForWriting ? O_WRONLY : O_RDONLY);
            const TOpenFile reading(path, O_RDONLY);
            const bool mapped = platform::TMappedText::Map(reading.Fd, 1) != nullptr;
            EXPECT_EQ(mapped, !heldForWriting && text == &large)
                << text->size() << " bytes, "
                << (heldForWriting ? "open for writing" : "not open for writing");
            platform::TFileBytes bytes;
            ASSERT_FALSE(platform::ReadWholeFile(path.string(), bytes));
            EXPECT_EQ(bytes.View(), *text);
        }
}

TEST(MappedText, PagesCutOffUnderAMappingReadAsZeros) {
    const TTempDir folder;
    const std::string text = LargeCollection();
    const auto path = folder.Write("cdplayer.ini", text);
    const TOpenFile reading(path, O_RDONLY);
    const auto mapped = platform::TMappedText::MapWithoutLeaseForTests(reading.Fd);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(std::string_view(mapped->Data(), mapped->Size()), text);
    const std::size_t kept = 10000;
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kept)), 0);
    const std::string_view seen(mapped->Data(), mapped->Size());
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t lastWhole = (kept + page - 1) / page * page; // the page the file ends in still reads
    EXPECT_EQ(seen.substr(0, kept), text.substr(0, kept));
    EXPECT_EQ(seen.substr(lastWhole), std::string(seen.size() - lastWhole, '\0'));
}

#endif

} // namespace
