// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A file of the fuzz target's own in the temporary folder, rewritten for
// every input and removed when the target ends.
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

class TScratchFile {
  public:
    explicit TScratchFile(const char* stem) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
        const int descriptor = mkstemp(pattern.data());
        FUZZ_CHECK(descriptor >= 0);
        close(descriptor);
        Path = pattern;
    }
    ~TScratchFile() { std::remove(Path.c_str()); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    // Replaces the file's bytes; the path to read them from.
    const std::string& Holding(std::string_view bytes) const {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(Path.c_str(), "wb"),
                                                                   &std::fclose);
        FUZZ_CHECK(file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size());
        return Path;
    }

  private:
    std::string Path;
};
