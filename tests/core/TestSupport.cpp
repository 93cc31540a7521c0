// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "TestSupport.h"

#include "platform/Directories.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testing_support {

// Fixtures that change something outside the test, such as a folder, the current directory or an
// environment variable, in their constructor and put it back in their destructor, along with a few
// plain helpers. TWindowsFolder is built on the others away from Windows: a TTempDir holds its
// files and a TSetEnv points WINEPREFIX at it.
TTempDir::TTempDir() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        Root = base / ("tunefolio-test-" + std::to_string(seed()));
        // The result is false when the folder already exists, so a name taken by another test
        // process leads to a new draw and not to a shared folder.
        if (std::filesystem::create_directory(Root)) break;
    }
}

TTempDir::~TTempDir() {
    std::error_code ignored;
    // A test may have made the folder read-only, which would stop its contents from being removed.
    // The error code keeps both calls from throwing in a destructor.
    std::filesystem::permissions(Root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(Root, ignored);
}

std::filesystem::path TTempDir::Write(const std::string& name, const std::string& bytes) const {
    const auto path = Root / name;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the caller gets the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TChangeDir::TChangeDir(const std::filesystem::path& to) : Previous(std::filesystem::current_path()) {
    std::filesystem::current_path(to);
}

TChangeDir::~TChangeDir() {
    std::filesystem::current_path(Previous);
}

namespace {
void PutEnv(const std::string& name, const char* value) {
#ifdef _WIN32
    // An empty value removes the variable on Windows, so null and "" have the same effect here,
    // unlike in the branch below.
    _putenv_s(name.c_str(), value != nullptr ? value : "");
#else
    if (value != nullptr)
        ::setenv(name.c_str(), value, 1);
    else
        ::unsetenv(name.c_str());
#endif
}
} // namespace

TSetEnv::TSetEnv(const char* name, const char* value) : Name(name) {
    if (const char* old = std::getenv(name)) {
        // Keeps a variable that was set but empty apart from one that was not set. The text is
        // copied because PutEnv may invalidate the pointer from getenv.
        Had = true;
        Old = old;
    }
    PutEnv(Name, value);
}

TSetEnv::~TSetEnv() {
    PutEnv(Name, Had ? Old.c_str() : nullptr);
}

TWindowsFolder::TWindowsFolder() {
#ifdef _WIN32
    // The one Windows folder of every test process running side by side: one
    // test at a time, or one's file is another's (the folder ignores letter
    // case, so one test's "cdplayer.ini" removes another's "CDPlayer.INI").
    Lock = ::CreateMutexW(nullptr, FALSE, L"Local\\tunefolio-tests-windows-folder");
    if (Lock != nullptr) ::WaitForSingleObject(Lock, INFINITE); // an abandoned one is ours too
    Folder = platform::WindowsDirectory().value_or("");
#else
    Wine = std::make_unique<TSetEnv>("WINEPREFIX", Prefix.Path().string().c_str());
    Folder = (Prefix.Path() / "drive_c" / "windows").string();
    std::filesystem::create_directories(Folder);
#endif
}

TWindowsFolder::~TWindowsFolder() {
    std::error_code ignored;
    // The files must go before the mutex is released, or the next test waiting for the folder
    // could still find them.
    for (const auto& path : Written)
        std::filesystem::remove(path, ignored);
#ifdef _WIN32
    if (Lock != nullptr) {
        ::ReleaseMutex(Lock);
        ::CloseHandle(Lock);
    }
#endif
}

std::string TWindowsFolder::FileName(const std::string& name) const {
    return Folder + platform::PathSeparator + name;
}

void TWindowsFolder::Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = FileName(name);
    std::ofstream(path, std::ios::binary) << bytes;
    Written.push_back(path);
}

std::string SystemLanguageName(const std::string& windowsName) {
    // Without a " (" find gives npos and substr keeps the whole name; "German (Germany)" becomes
    // "German".
    return RunningUnderWine() ? windowsName.substr(0, windowsName.find(" (")) : windowsName;
}

// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> ArtistNames(const FOLIODB& db) {
    std::vector<std::string> names;
    for (const TArtist& artist : db.Artists)
        names.emplace_back(artist.Name);
    return names;
}

} // namespace testing_support
