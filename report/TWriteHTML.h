// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The output file of one HTML report. The report goes to a new file beside
// the target, which takes the target's place only when every byte of it was
// written; until then, and after any failure, the target stays as it was.
// Bytes go out unchanged (CR LF is written as CR LF on every platform).
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

class TWriteHTML {
  public:
    std::FILE* File = nullptr; // none when the file could not be opened
    bool Failed = false;       // the open, a write, the flush, the close or the move failed

    explicit TWriteHTML(const std::string& fileName);
    ~TWriteHTML(); // an unfinished report is thrown away, the target kept
    TWriteHTML(const TWriteHTML&) = delete;
    TWriteHTML& operator=(const TWriteHTML&) = delete;

    // Markup of the report's own, written as it stands.
    void Write(std::string_view markup);
    // A text of the catalogue: "&", "<", ">" and the double quote are written
    // as entities, so that the text shows as it is and an attribute value
    // cannot end early.
    void WriteText(std::string_view text);
    void WriteNumber(std::size_t number);

    // Flushes, closes and puts the report in its place. True when the report
    // is complete at the target; otherwise Error tells why.
    bool Finish();
    std::error_code Error;

  private:
    void Flush();
    void Fail(std::error_code error);
    void Discard();

    std::string Target;    // where the finished report goes
    std::string Temporary; // the file being written; empty when writing the target itself
    std::unique_ptr<char[]> Buffer;
    std::size_t Used = 0;
};
