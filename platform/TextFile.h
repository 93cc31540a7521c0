// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Text-mode reading as the C run time does it on Windows, done on the file's
// bytes as read in one go, without translating them first:
//  - a CR LF pair reads as one line break ("\n"); a lone CR is an ordinary byte;
//  - each read takes at most MaxPiece characters and stops after a line break;
//  - a NUL byte ends the piece it stands in (the rest of that read is lost).
// Only regular files are read: a FIFO or a device could block for ever or
// never end, so they are refused before a byte is read.
#include "platform/MappedText.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

inline constexpr std::size_t MaxPiece = 255;

// Why a path that exists was not read: it is not a regular file.
enum class TFileKind { kDirectory = 1, kFifo, kDevice, kSocket, kOther };
const std::error_category& FileKindCategory();
std::error_code make_error_code(TFileKind kind);

// A read that failed once the file was open (EIO, also after some bytes):
// the system's reason and message, in a category of its own so that a caller
// can tell it from a file that could not be opened, which may be passed over.
// Compares equal to the errno condition it carries.
const std::error_category& ReadFailureCategory();
inline bool IsReadFailure(const std::error_code& error) {
    return error.category() == ReadFailureCategory();
}

struct TReadPlan;

// A file's bytes, held as read: never zero-filled before the read, never
// copied after it; a large file's seen in place where it can be kept
// unchanged (platform/MappedText.h).
class TFileBytes {
  public:
    TFileBytes() = default;
    explicit TFileBytes(std::string text);
    std::string_view View() const {
        if (Mapped) return std::string_view(Mapped->Data() + Start, Mapped->Size() - Start);
        return Owned ? std::string_view(Owned.get() + Start, Size - Start)
                     : std::string_view(Text).substr(Start);
    }
    // The text from `count` bytes further on (a byte order mark left behind).
    void DropFront(std::size_t count) { Start += std::min(count, View().size()); }
    // The text replaced by another (a UTF-16 file's UTF-8 form).
    void Replace(std::string text);

    // Frees what the readers allocate (platform/LargeMemory.h).
    struct TFree {
        void operator()(char* data) const;
    };

  private:
    friend std::error_code ReadWholeFile(const std::string& path, TFileBytes& bytes, const TReadPlan& plan);
    friend std::error_code ReadWholeStream(int fd, TFileBytes& bytes, const TReadPlan& plan);
    std::unique_ptr<TMappedText> Mapped;
    std::unique_ptr<char, TFree> Owned; // as read from a file
    std::size_t Size = 0;
    std::size_t Start = 0; // of the text, in what is held
    std::string Text;      // as handed over
};

// Reads the whole regular file. Returns no error, or the reason it could not
// be opened or read: the system's (ENOENT, EACCES, ENOMEM ...), a TFileKind,
// or a read failure (ReadFailureCategory), which leaves `bytes` empty.
// With more than one thread (TReadThreads) a file of several parts is read
// in parts side by side, each thread into its own place in the one buffer.
// The result is what one pass would have read: when a part comes up short
// (the file shrank, or cannot be read) the parts count for nothing and the
// file is read again from its start in one pass; after the parts, the file
// is read on until its end, as a file that grew meanwhile is.
std::error_code ReadWholeFile(const std::string& path, TFileBytes& bytes);
// Parts of 2 MB: a huge page each (platform/LargeMemory.h), so that no two
// threads fault in the same one.
inline constexpr std::size_t DefaultPartBytes = 2 * 1024 * 1024;

// How ReadWholeFile reads: tests read small files in small parts, and change
// the file between its size being taken and its bytes being read.
struct TReadPlan {
    unsigned Threads = 1;
    std::size_t PartBytes = DefaultPartBytes;
    std::function<void()> AfterSize;
    // The read of one piece in place of the system's read(): tests fail it
    // after some bytes. Returns the bytes read, 0 at the end, -1 with errno.
    std::function<long(int fd, char* buffer, std::size_t size)> Read;
};
std::error_code ReadWholeFile(const std::string& path, TFileBytes& bytes, const TReadPlan& plan);

// Reads an open stream (standard input: a pipe, a terminal, anything) to its
// end, in pieces into one buffer that grows as it fills. Returns no error,
// ENOMEM when the memory runs out, or a read failure; `bytes` empty but for
// the first.
std::error_code ReadWholeStream(int fd, TFileBytes& bytes, const TReadPlan& plan = {});

// The threads that ReadWholeFile may use on this thread while the object
// lives (1 without one): the catalogue's loader gives its own count, so that
// a load on one thread reads on one thread too.
class TReadThreads {
  public:
    explicit TReadThreads(unsigned threads);
    ~TReadThreads();
    TReadThreads(const TReadThreads&) = delete;
    TReadThreads& operator=(const TReadThreads&) = delete;

  private:
    unsigned Before;
};
// The count in force on this thread.
unsigned CurrentReadThreads();

// One read of text mode: the piece's characters without its line break, and
// whether a line break ended it. The characters are the file's own bytes: the
// CR of an ending CR LF is not among them, a lone CR is.
struct TPiece {
    std::string_view Body;
    bool LineBreak = false;
};

// Cuts the next piece off the front of `rest`. Returns false at the end of the
// text. `mayHoldNul` false promises that `rest` holds no NUL, which saves a
// scan per piece.
bool ReadPiece(std::string_view& rest, TPiece& piece, bool mayHoldNul = true);

} // namespace platform

template <> struct std::is_error_code_enum<platform::TFileKind> : std::true_type {};
