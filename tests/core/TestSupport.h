// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Small helpers shared by the core tests.
#include "Wine.h"
#include "db/FOLIODB.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace testing_support {

// A catalogue built from file bytes given in the test.
inline std::unique_ptr<FOLIODB> CatalogueOf(std::string bytes) {
    TSilentProgress silent;
    return std::make_unique<FOLIODB>(silent, [&bytes] { return TIni::FromBytes(std::move(bytes)); });
}

// A fresh folder, removed with everything in it when the test ends.
class TTempDir {
  public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const std::filesystem::path& Path() const { return Root; }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path Root;
};

// Changes the current directory for the life of the object.
class TChangeDir {
  public:
    explicit TChangeDir(const std::filesystem::path& to);
    ~TChangeDir();
    TChangeDir(const TChangeDir&) = delete;
    TChangeDir& operator=(const TChangeDir&) = delete;

  private:
    std::filesystem::path Previous;
};

// Sets an environment variable for the life of the object (unset when null).
class TSetEnv {
  public:
    TSetEnv(const char* name, const char* value);
    ~TSetEnv();
    TSetEnv(const TSetEnv&) = delete;
    TSetEnv& operator=(const TSetEnv&) = delete;

  private:
    std::string Name;
    bool Had = false;
    std::string Old;
};

// The Windows folder, where the database is looked for after the current
// folder, for the life of the object: elsewhere that of a fresh Wine prefix
// of its own; on Windows the system's (the tests run in a private Wine
// prefix), where only the files written through it are removed again.
class TWindowsFolder {
  public:
    TWindowsFolder();
    ~TWindowsFolder();
    TWindowsFolder(const TWindowsFolder&) = delete;
    TWindowsFolder& operator=(const TWindowsFolder&) = delete;
    // A file's path as the program names it.
    std::string FileName(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes);

  private:
    std::string Folder;
#ifndef _WIN32
    TTempDir Prefix;
    std::unique_ptr<TSetEnv> Wine;
#else
    void* Lock = nullptr; // a mutex named for the folder, held while the object lives
#endif
    std::vector<std::filesystem::path> Written;
};

// The name the system gives a language, from the name Windows gives it:
// Wine's names leave out the country ("English" for "English (United States)").
std::string SystemLanguageName(const std::string& windowsName);

std::string ReadFile(const std::filesystem::path& path);

// The artist names of a catalogue, in list order.
std::vector<std::string> ArtistNames(const FOLIODB& db);

#ifndef _WIN32
// A disk that fills half-way through an output: the file-size limit makes the
// system refuse every byte past a few kilobytes, as a full disk would.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) : Signal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &Previous);
        rlimit limit = Previous;
        limit.rlim_cur = bytes;
        Applied = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Previous);
        std::signal(SIGXFSZ, Signal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    bool Applied = false;

  private:
    rlimit Previous{};
    void (*Signal)(int);
};

#endif

} // namespace testing_support
