// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/TOutputFile.h"

#include "platform/MoveOverTarget.h"
#include "platform/Path.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace {

std::error_code LastError() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

class TOutputCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "tunefolio-output"; }
    std::string message(int) const override { return "it is the database the catalogue was read from"; }
};

} // namespace

std::error_code DatabaseTargetError() {
    static const TOutputCategory category;
    return std::error_code(1, category);
}

TOutputFile::TOutputFile(const std::string& fileName, const std::optional<platform::TFileIdentity>& database)
    : Buffer(new char[BufferSize]) {
    namespace fs = std::filesystem;
    if (fileName.empty()) {
        Fail(std::make_error_code(std::errc::no_such_file_or_directory));
        return;
    }
    if (const std::error_code error = platform::FollowLinks(fileName, Target)) {
        Fail(error);
        return;
    }
    if (database && platform::RegularFileIdentity(Target) == database) {
        Fail(DatabaseTargetError());
        return;
    }
    std::error_code ignored;
    const fs::file_status status = fs::status(platform::FsPath(Target), ignored);
    if (fs::is_directory(status)) {
        Fail(std::make_error_code(std::errc::is_a_directory));
        return;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device or a pipe holds no earlier file to keep, and moving a
        // file over it would replace the device itself: write into it.
        errno = 0;
        File = platform::OpenFile(Target, "wb");
        if (File == nullptr) Fail(LastError());
        return;
    }
    // Windows refuses to replace a read-only file; so does this, everywhere.
    if (platform::IsReadOnlyFile(Target)) {
        Fail(std::make_error_code(std::errc::permission_denied));
        return;
    }
    std::error_code error;
    File = platform::CreateFileBeside(Target, Temporary, error);
    if (File == nullptr) Fail(error);
}

TOutputFile::TOutputFile(std::ostream& stream) : Stream(&stream), Buffer(new char[BufferSize]) {}

TOutputFile::~TOutputFile() {
    Discard();
}

void TOutputFile::Fail(std::error_code error) {
    if (!Failed) Error = error;
    Failed = true;
}

void TOutputFile::Flush() {
    if (Used == 0) return;
    if (!Failed) {
        if (Stream != nullptr) {
            if (!Stream->write(Buffer.get(), static_cast<std::streamsize>(Used)))
                Fail(std::make_error_code(std::errc::io_error));
        } else {
            errno = 0;
            if (std::fwrite(Buffer.get(), 1, Used, File) != Used) Fail(LastError());
        }
    }
    Used = 0;
}

char* TOutputFile::Reserve(std::size_t size) {
    if (Failed || (File == nullptr && Stream == nullptr)) return nullptr;
    if (size > BufferSize - Used) Flush();
    return Failed ? nullptr : Buffer.get() + Used;
}

void TOutputFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t piece = bytes.size() < BufferSize ? bytes.size() : BufferSize;
        char* out = Reserve(piece);
        if (out == nullptr) return;
        std::memcpy(out, bytes.data(), piece);
        Commit(out + piece);
        bytes.remove_prefix(piece);
    }
}

bool TOutputFile::Finish() {
    if (Stream != nullptr) {
        Flush();
        if (!Failed && !Stream->flush()) Fail(std::make_error_code(std::errc::io_error));
        Stream = nullptr;
        return !Failed;
    }
    if (File == nullptr) return false;
    Flush();
    errno = 0;
    if (std::fflush(File) != 0) Fail(LastError());
    errno = 0;
    const int closed = std::fclose(File);
    File = nullptr;
    if (closed != 0) Fail(LastError());
    if (!Failed && !Temporary.empty()) {
        if (const std::error_code moved = platform::MoveOverTarget(Temporary, Target))
            Fail(moved);
        else
            Temporary.clear();
    }
    Discard();
    return !Failed;
}

void TOutputFile::Discard() {
    if (File != nullptr) {
        std::fclose(File);
        File = nullptr;
    }
    if (!Temporary.empty()) {
        platform::RemoveFile(Temporary);
        Temporary.clear();
    }
}
