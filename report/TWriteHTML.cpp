// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/TWriteHTML.h"

#include "platform/MoveOverTarget.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t BufferSize = std::size_t{1} << 16;

// The entity of each byte that needs one, else empty.
constexpr std::size_t MaxEntity = 6;
constexpr std::array<std::string_view, 256> Entities = [] {
    std::array<std::string_view, 256> table{};
    table[static_cast<unsigned char>('&')] = "&amp;";
    table[static_cast<unsigned char>('<')] = "&lt;";
    table[static_cast<unsigned char>('>')] = "&gt;";
    table[static_cast<unsigned char>('"')] = "&quot;";
    return table;
}();

std::error_code LastError() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

} // namespace

TWriteHTML::TWriteHTML(const std::string& fileName) : Target(fileName), Buffer(new char[BufferSize]) {
    namespace fs = std::filesystem;
    if (fileName.empty()) {
        Fail(std::make_error_code(std::errc::no_such_file_or_directory));
        return;
    }
    std::error_code ignored;
    const fs::file_status status = fs::status(fileName, ignored);
    if (fs::is_directory(status)) {
        Fail(std::make_error_code(std::errc::is_a_directory));
        return;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device or a pipe holds no earlier report to keep, and moving a
        // file over it would replace the device itself: write into it.
        errno = 0;
        File = std::fopen(fileName.c_str(), "wb");
        if (File == nullptr) Fail(LastError());
        return;
    }
    // A link keeps pointing at the report: the file it leads to is replaced.
    if (fs::is_symlink(fs::symlink_status(fileName, ignored))) {
        const fs::path resolved = fs::canonical(fileName, ignored);
        if (!ignored) Target = resolved.string();
    }
    std::error_code error;
    File = platform::CreateFileBeside(Target, Temporary, error);
    if (File == nullptr) Fail(error);
}

TWriteHTML::~TWriteHTML() {
    Discard();
}

void TWriteHTML::Fail(std::error_code error) {
    if (!Failed) Error = error;
    Failed = true;
}

void TWriteHTML::Flush() {
    if (Used == 0) return;
    if (!Failed) {
        errno = 0;
        if (std::fwrite(Buffer.get(), 1, Used, File) != Used) Fail(LastError());
    }
    Used = 0;
}

void TWriteHTML::Write(std::string_view markup) {
    if (File == nullptr || Failed) return;
    if (markup.size() > BufferSize - Used) {
        Flush();
        if (markup.size() > BufferSize) {
            errno = 0;
            if (std::fwrite(markup.data(), 1, markup.size(), File) != markup.size()) Fail(LastError());
            return;
        }
    }
    std::memcpy(Buffer.get() + Used, markup.data(), markup.size());
    Used += markup.size();
}

void TWriteHTML::WriteText(std::string_view text) {
    if (File == nullptr || Failed) return;
    if (text.size() > (BufferSize - Used) / MaxEntity) {
        Flush();
        if (text.size() > BufferSize / MaxEntity) {
            // Longer than any catalogue text can be; written in pieces.
            const std::size_t half = text.size() / 2;
            WriteText(text.substr(0, half));
            WriteText(text.substr(half));
            return;
        }
    }
    char* out = Buffer.get() + Used;
    for (const char byte : text) {
        const std::string_view entity = Entities[static_cast<unsigned char>(byte)];
        if (entity.empty()) {
            *out++ = byte;
        } else {
            std::memcpy(out, entity.data(), entity.size());
            out += entity.size();
        }
    }
    Used = static_cast<std::size_t>(out - Buffer.get());
}

void TWriteHTML::WriteNumber(std::size_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

bool TWriteHTML::Finish() {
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

void TWriteHTML::Discard() {
    if (File != nullptr) {
        std::fclose(File);
        File = nullptr;
    }
    if (!Temporary.empty()) {
        std::remove(Temporary.c_str());
        Temporary.clear();
    }
}
