// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The output of one report or export, written piece by piece while the
// catalogue is walked; nothing is built in memory beyond one buffer.
//  - To a file: the bytes go to a new file beside the file the target
//    finally names (links resolved by the system, platform/OutputTarget.h),
//    which takes its place only when every byte was written; until then,
//    and after any failure or SIGINT, SIGTERM or SIGHUP, the target stays as
//    it was and the new file is removed. The replaced file's mode and group
//    are kept. An open stream of the process (/dev/stdout, /dev/fd/N), a
//    device, a FIFO or a socket is written into. Refused: a read-only file
//    ("Permission denied"), a folder, a link planted in a shared sticky
//    folder, the database the catalogue was read from, by whatever name,
//    and the file standard output or error is written to.
//  - To a stream (standard output): written through; the first failure
//    stops the writing.
// Bytes go out unchanged (CR LF is written as CR LF on every platform).
#include "platform/FileIdentity.h"
#include "platform/RemoveOnSignal.h"

#include <cstddef>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The reason given when the target is the database itself.
std::error_code DatabaseTargetError();
// The reason given when the target is the file standard output or error goes to.
std::error_code StandardStreamTargetError();

class TOutputFile {
  public:
    static constexpr std::size_t BufferSize = std::size_t{1} << 20;

    bool Failed = false; // the open, a write, the flush, the close or the move failed
    std::error_code Error;

    TOutputFile(const std::string& fileName, const std::optional<platform::TFileIdentity>& database);
    explicit TOutputFile(std::ostream& stream);
    ~TOutputFile(); // an unfinished file is thrown away, the target kept
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    void Write(std::string_view bytes);
    // Room for `size` bytes (at most BufferSize) at the end of the buffer, to
    // be filled and handed back with Commit; null once the output failed.
    char* Reserve(std::size_t size);
    void Commit(const char* end) { Used = static_cast<std::size_t>(end - Buffer.get()); }

    // Flushes, closes and puts the file in its place. True when the output is
    // complete; otherwise Error tells why.
    bool Finish();

    // The first failure is the one reported.
    void Fail(std::error_code error);

  private:
    void Put(std::string_view bytes); // to the file or stream, past the buffer
    void Flush();
    void Discard();

    std::FILE* File = nullptr;
    std::ostream* Stream = nullptr;
    std::string Target;    // where the finished file goes
    std::string Temporary; // the file being written; empty when writing the target itself
    std::unique_ptr<char[]> Buffer;
    std::size_t Used = 0;
    std::unique_ptr<platform::TRemoveOnSignal> Guard; // of Temporary
    bool CreatedTarget = false; // the resolution made Target, empty, for a dangling link
};
