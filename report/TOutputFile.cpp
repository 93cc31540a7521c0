// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/TOutputFile.h"

#include "platform/MoveOverTarget.h"
#include "platform/OutputTarget.h"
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
    std::string message(int which) const override {
        return which == 1 ? "it is the database the catalogue was read from"
                          : "it is the file standard output or standard error is written to";
    }
};

const TOutputCategory& OutputCategory() {
    static const TOutputCategory category;
    return category;
}

} // namespace

std::error_code DatabaseTargetError() {
    return std::error_code(1, OutputCategory());
}

std::error_code StandardStreamTargetError() {
    return std::error_code(2, OutputCategory());
}

TOutputFile::TOutputFile(const std::string& fileName, const std::optional<platform::TFileIdentity>& database)
    : Buffer(new char[BufferSize]) {
    if (fileName.empty()) {
        Fail(std::make_error_code(std::errc::no_such_file_or_directory));
        return;
    }
    platform::TOutputTarget target;
    if (const std::error_code error = platform::ResolveOutputTarget(fileName, target)) {
        Fail(error);
        return;
    }
    if (target.Kind != platform::TOutputTarget::kFile) {
        // A stream, a device or a pipe holds no earlier file to keep, and
        // moving a file over it would replace the device itself, or a file
        // behind the stream that another program writes: write into it.
        if (target.Kind == platform::TOutputTarget::kStream && database &&
            platform::StandardStreamIdentity(target.Descriptor) == database) {
            Fail(DatabaseTargetError());
            return;
        }
        std::error_code error;
        const int fd = platform::OpenInPlace(target, error);
        if (fd < 0) {
            Fail(error);
            return;
        }
        File = platform::StreamOf(fd, error);
        if (File == nullptr) Fail(error);
        return;
    }
    Target = target.Path;
    CreatedTarget = target.Created;
    const auto identity = platform::RegularFileIdentity(Target);
    if (database && identity == database) {
        Fail(DatabaseTargetError());
        return;
    }
    // The file this process's standard output or error goes to (a log
    // appended to): replacing it would leave the stream writing into a file
    // that is gone, writing into it would mix the two. Refused.
    if (identity && (identity == platform::StandardStreamIdentity(1) ||
                     identity == platform::StandardStreamIdentity(2))) {
        Fail(StandardStreamTargetError());
        return;
    }
    // Windows refuses to replace a read-only file; so does this, everywhere.
    if (platform::IsReadOnlyFile(Target)) {
        Fail(std::make_error_code(std::errc::permission_denied));
        return;
    }
    std::error_code error;
    // No signal between the file made and the file guarded.
    const platform::THoldSignals hold;
    File = platform::CreateFileBeside(Target, Temporary, error);
    if (File == nullptr) {
        Fail(error);
        return;
    }
    Guard = std::make_unique<platform::TRemoveOnSignal>(Temporary);
}

TOutputFile::TOutputFile(std::ostream& stream) : Stream(&stream), Buffer(new char[BufferSize]) {}

TOutputFile::~TOutputFile() {
    Discard();
}

void TOutputFile::Fail(std::error_code error) {
    if (!Failed) Error = error;
    Failed = true;
}

void TOutputFile::Put(std::string_view bytes) {
    if (Failed) return;
    if (Stream != nullptr) {
        if (!Stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            Fail(std::make_error_code(std::errc::io_error));
    } else {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), File) != bytes.size()) Fail(LastError());
    }
}

void TOutputFile::Flush() {
    if (Used == 0) return;
    Put(std::string_view(Buffer.get(), Used));
    Used = 0;
}

char* TOutputFile::Reserve(std::size_t size) {
    if (Failed || (File == nullptr && Stream == nullptr)) return nullptr;
    if (size > BufferSize - Used) Flush();
    return Failed ? nullptr : Buffer.get() + Used;
}

void TOutputFile::Write(std::string_view bytes) {
    // A large piece (a block made on another thread) goes out as it is,
    // after what the buffer holds: a copy the fewer.
    if (bytes.size() >= BufferSize / 4) {
        if (Failed || (File == nullptr && Stream == nullptr)) return;
        Flush();
        Put(bytes);
        return;
    }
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
        if (const std::error_code moved = platform::MoveOverTarget(Temporary, Target)) {
            Fail(moved);
        } else {
            Temporary.clear();
            CreatedTarget = false;
        }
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
    Guard.reset();
    // The empty file made where a dangling link pointed goes again.
    if (CreatedTarget) platform::RemoveFile(Target);
    CreatedTarget = false;
}
