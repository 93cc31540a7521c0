// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Damaged and hostile input from outside: each case loads, answers or fails
// as the program's rules say, without a crash and without work that grows
// faster than the input (the generous sizes here would not finish otherwise).
#include "db/FOLIODB.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using testing_support::CatalogueOf;
using testing_support::TChangeDir;
using testing_support::TSetEnv;
using testing_support::TTempDir;

TEST(BadDatabase, AMillionSectionsWithoutKeys) {
    std::string file;
    for (int i = 0; i < 1'000'000; ++i)
        file += "[" + std::to_string(i) + "]\r\n";
    const auto db = CatalogueOf(std::move(file));
    EXPECT_EQ(db->DiscCount, 1'000'000);
    ASSERT_EQ(db->ArtistCount, 1);
    EXPECT_EQ(db->Artists[0].Name, "");
    ASSERT_EQ(db->Artists[0].CDs.size(), 1'000'000u);
    EXPECT_EQ(db->Artists[0].CDs.back().Section(), "999999");
    EXPECT_EQ(db->TrackCount, 0);
    EXPECT_EQ(db->ArtistDiscCount(""), 1'000'000);
    EXPECT_EQ(db->DiscNumber("", "", 1'000'000), 0);
}

TEST(BadDatabase, A50MegabyteLineDenseWithEqualsSigns) {
    // One physical line read in 255-character pieces, each a different line
    // of the section made almost only of "=": every "=" could start a value.
    std::string line;
    std::int32_t pieces = 0;
    for (; line.size() < 50'000'000; ++pieces) {
        std::string piece = std::to_string(pieces);
        piece.resize(255, '=');
        line += piece;
    }
    const TIni ini = TIni::FromBytes("[s]\r\n" + line);
    EXPECT_EQ(ini.LineCount(), pieces);
    ASSERT_EQ(ini.Sections().size(), 1u);
    EXPECT_EQ(ini.Sections()[0].Lines.size(), static_cast<std::size_t>(pieces));
    // "7=" begins only the line of piece 7 ("70..." has no "=" after the 7).
    EXPECT_EQ(ini.ReadString("s", "7", "?"), std::string(253, '='));
    EXPECT_EQ(ini.ReadString("s", "7==", "?"), std::string(251, '='));
    EXPECT_EQ(ini.ReadString("s", "=", "?"), "?");
}

#ifndef _WIN32
// Runs `check` as a user without special rights. Root reads a file whatever
// its permissions, so as root the check runs in a child process that gives
// up root first. Nothing when the rights cannot be dropped.
std::optional<bool> AsUnprivilegedUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// Lets every user through the folders and read the files below `root`.
void OpenToEveryone(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const auto readable = fs::perms::others_read | fs::perms::group_read;
    const auto passable = readable | fs::perms::others_exec | fs::perms::group_exec;
    fs::permissions(root, passable, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), entry.is_directory() ? passable : readable, fs::perm_options::add);
}

TEST(BadDatabase, AFileThatCannotBeOpenedIsPassedOver) {
    TTempDir current, prefix;
    prefix.Write("drive_c/windows/cdplayer.ini", "[w]\r\n");
    const auto locked = current.Write("cdplayer.ini", "[c]\r\n");
    OpenToEveryone(prefix.Path());
    OpenToEveryone(current.Path());
    std::filesystem::permissions(locked, std::filesystem::perms::none);

    const auto passed = AsUnprivilegedUser([&] {
        TSetEnv wine("WINEPREFIX", prefix.Path().c_str());
        TChangeDir into(current.Path());
        TSilentProgress silent;
        const FOLIODB db(silent);
        const TIni direct = TIni::FromPath(locked.string());
        return db.DiscCount == 1 && db.Artists[0].CDs[0].Section() == "w" && !direct.Opened() &&
               direct.OpenError() == std::errc::permission_denied;
    });
    if (!passed) GTEST_SKIP() << "cannot run as a user without the right to read every file";
    EXPECT_TRUE(*passed) << "the locked file was not passed over for the Windows folder's";
}
#endif

#ifdef __linux__
TEST(BadDatabase, AFileThatOpensButCannotBeReadIsThatError) {
    // Reading the process's own memory file at offset 0 fails (EIO): no
    // empty catalogue that would pass for the file's.
    TSilentProgress silent;
    try {
        const FOLIODB db(silent, [] { return TIni::FromPath("/proc/self/mem"); });
        ADD_FAILURE() << "loaded " << db.DiscCount << " discs";
    } catch (const TLoadError& error) {
        EXPECT_STREQ(error.what(), "cannot read /proc/self/mem: Input/output error");
    }
}
#endif

} // namespace
