// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/TextFile.h"

#include "platform/LargeMemory.h"
#include "platform/TextFile_os.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
// The POSIX names of the descriptor calls: MinGW's run time has them too.
#include <unistd.h>

namespace platform {

namespace {

class TFileKindCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int kind) const override {
        switch (static_cast<TFileKind>(kind)) {
        case TFileKind::kDirectory:
            return "Is a directory";
        case TFileKind::kFifo:
            return "Is a FIFO, not a regular file";
        case TFileKind::kDevice:
            return "Is a device, not a regular file";
        case TFileKind::kSocket:
            return "Is a socket, not a regular file";
        case TFileKind::kOther:
            break;
        }
        return "Not a regular file";
    }
};

std::error_code KindOf(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return {};
    if (S_ISDIR(status.st_mode)) return TFileKind::kDirectory;
#ifdef S_ISFIFO
    if (S_ISFIFO(status.st_mode)) return TFileKind::kFifo;
#endif
    if (S_ISCHR(status.st_mode)) return TFileKind::kDevice;
#ifdef S_ISBLK
    if (S_ISBLK(status.st_mode)) return TFileKind::kDevice;
#endif
#ifdef S_ISSOCK
    if (S_ISSOCK(status.st_mode)) return TFileKind::kSocket;
#endif
    return TFileKind::kOther;
}

std::error_code SystemError(int error) {
    return {error != 0 ? error : EIO, std::generic_category()};
}

class TReadFailureCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "read"; }
    std::string message(int error) const override { return std::generic_category().message(error); }
    std::error_condition default_error_condition(int error) const noexcept override {
        return {error, std::generic_category()};
    }
};

std::error_code ReadFailure(int error) {
    return {error != 0 ? error : EIO, ReadFailureCategory()};
}

using TBuffer = std::unique_ptr<char, TFileBytes::TFree>;

// Reads on to the end of the stream into `buffer`, which holds `size` bytes
// of `capacity` and doubles when full.
std::error_code ReadToEnd(int fd, TBuffer& buffer, std::size_t& size, std::size_t& capacity,
                          const TReadPlan& plan) {
    for (;;) {
        if (size == capacity) {
            if (capacity > SIZE_MAX / 2) return SystemError(ENOMEM);
            TBuffer larger(static_cast<char*>(AllocateLarge(capacity * 2)));
            if (!larger) return SystemError(ENOMEM);
            std::memcpy(larger.get(), buffer.get(), size);
            buffer = std::move(larger);
            capacity *= 2;
        }
        const std::size_t room = std::min<std::size_t>(capacity - size, 1u << 30);
        const long got =
            plan.Read ? plan.Read(fd, buffer.get() + size, room)
                      : static_cast<long>(::read(fd, buffer.get() + size, static_cast<unsigned>(room)));
        if (got < 0 && errno == EINTR) continue;
        // A failed read is no end of the file, after some bytes as much as at
        // the first: what came before it would pass for the whole.
        if (got < 0) return ReadFailure(errno);
        if (got == 0) return {};
        size += static_cast<std::size_t>(got);
    }
}

class TDescriptor {
  public:
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Fd;
};

// Unsigned and trivially destroyed: nothing to register per thread.
thread_local unsigned ReadThreadCount = 1;

} // namespace

TReadThreads::TReadThreads(unsigned threads) : Before(ReadThreadCount) {
    ReadThreadCount = std::max(threads, 1u);
}

TReadThreads::~TReadThreads() {
    ReadThreadCount = Before;
}

unsigned CurrentReadThreads() {
    return ReadThreadCount;
}

void TFileBytes::TFree::operator()(char* data) const {
    FreeLarge(data);
}

const std::error_category& ReadFailureCategory() {
    static const TReadFailureCategory category;
    return category;
}

const std::error_category& FileKindCategory() {
    static const TFileKindCategory category;
    return category;
}

std::error_code make_error_code(TFileKind kind) {
    return {static_cast<int>(kind), FileKindCategory()};
}

TFileBytes::TFileBytes(std::string text) : Text(std::move(text)) {}

void TFileBytes::Replace(std::string text) {
    Mapped.reset();
    Owned.reset();
    Size = 0;
    Start = 0;
    Text = std::move(text);
}

std::error_code ReadWholeFile(const std::string& path, TFileBytes& bytes) {
    TReadPlan plan;
    plan.Threads = ReadThreadCount;
    return ReadWholeFile(path, bytes, plan);
}

std::error_code ReadWholeFile(const std::string& path, TFileBytes& bytes, const TReadPlan& plan) {
    bytes = TFileBytes();
    // Opened without blocking, then asked what it is: opening a FIFO for
    // reading would otherwise wait for a writer that never comes.
    const TDescriptor file(os::OpenForReading(path));
    if (file.Fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all; say what it is rather than "No
        // such device or address".
        struct stat status {};
        if (os::StatPath(path, status))
            if (const std::error_code kind = KindOf(status)) return kind;
        return SystemError(error);
    }
    struct stat status {};
    if (::fstat(file.Fd, &status) != 0) return SystemError(errno);
    if (const std::error_code kind = KindOf(status)) return kind;

    // Tests that change the file or fail its reads meet the read.
    if (!plan.AfterSize && !plan.Read &&
        status.st_size >= static_cast<decltype(status.st_size)>(MinMappedBytes))
        if (auto mapped = TMappedText::Map(file.Fd, plan.Threads)) {
            bytes.Mapped = std::move(mapped);
            return {};
        }
    // One byte more than the size, so that a file that grew since is seen
    // at once; beyond that it is read in doublings.
    std::size_t capacity = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 4096;
    TBuffer buffer(static_cast<char*>(AllocateLarge(capacity)));
    if (!buffer) return SystemError(ENOMEM);
    std::size_t size = 0;
    if (plan.AfterSize) plan.AfterSize();
    const unsigned threads = plan.Threads;
    const std::size_t partBytes = plan.PartBytes;
    const auto known = static_cast<std::size_t>(std::max<decltype(status.st_size)>(status.st_size, 0));
    if (threads > 1 && partBytes > 0 && known / partBytes >= 2 &&
        os::ReadParts(file.Fd, buffer.get(), known, threads, partBytes))
        size = known;
    if (const std::error_code error = ReadToEnd(file.Fd, buffer, size, capacity, plan)) return error;
    bytes.Owned = std::move(buffer);
    bytes.Size = size;
    return {};
}

std::error_code ReadWholeStream(int fd, TFileBytes& bytes, const TReadPlan& plan) {
    bytes = TFileBytes();
    std::size_t capacity = 1 << 16, size = 0;
    TBuffer buffer(static_cast<char*>(AllocateLarge(capacity)));
    if (!buffer) return SystemError(ENOMEM);
    if (const std::error_code error = ReadToEnd(fd, buffer, size, capacity, plan)) return error;
    bytes.Owned = std::move(buffer);
    bytes.Size = size;
    return {};
}

bool ReadPiece(std::string_view& rest, TPiece& piece, bool mayHoldNul) {
    if (rest.empty()) return false;
    // A CR LF pair is one character, so a piece of 255 characters may take
    // 256 bytes: the line break is looked for among that many.
    const std::size_t window = rest.size() < MaxPiece + 1 ? rest.size() : MaxPiece + 1;
    const char* const data = rest.data();
    const void* found = std::memchr(data, '\n', window);
    std::size_t taken;
    if (found != nullptr) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        const bool pair = at > 0 && data[at - 1] == '\r';
        if (at + (pair ? 0 : 1) <= MaxPiece) {
            piece.Body = std::string_view(data, pair ? at - 1 : at);
            piece.LineBreak = true;
            taken = at + 1;
        } else {
            found = nullptr;
        }
    }
    if (found == nullptr) {
        taken = rest.size() < MaxPiece ? rest.size() : MaxPiece;
        piece.Body = std::string_view(data, taken);
        piece.LineBreak = false;
    }
    rest.remove_prefix(taken);
    if (mayHoldNul) {
        const void* nul = std::memchr(piece.Body.data(), '\0', piece.Body.size());
        if (nul != nullptr) {
            piece.Body = piece.Body.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - data));
            piece.LineBreak = false;
        }
    }
    return true;
}

} // namespace platform
