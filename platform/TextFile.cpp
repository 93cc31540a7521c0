// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace platform {

int ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return EISDIR;
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return errno != 0 ? errno : ENOENT;
    // Read straight into the buffer at its expected size; whatever the file
    // holds beyond that (it grew meanwhile) is appended in chunks.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
        if (bytes.size() < static_cast<std::size_t>(size)) return 0;
    }
    char chunk[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    // A read error keeps what was read before it, as the line reader would.
    return 0;
}

void TranslateLineBreaks(std::string& bytes) {
    // Moves the runs between CR LF pairs down with memmove: a database is
    // tens of megabytes, and a byte-at-a-time copy is most of its reading.
    char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t out = 0;
    std::size_t in = 0;
    while (in < size) {
        const void* cr = std::memchr(data + in, '\r', size - in);
        std::size_t end =
            cr == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        const bool pair = end + 1 < size && data[end + 1] == '\n';
        if (!pair && end < size) ++end; // a lone CR stays
        if (out != in) std::memmove(data + out, data + in, end - in);
        out += end - in;
        in = pair ? end + 1 : end;
    }
    bytes.resize(out);
}

bool ReadPiece(std::string_view& rest, std::string_view& piece) {
    if (rest.empty()) return false;
    std::size_t length = rest.size() < MaxPiece ? rest.size() : MaxPiece;
    const void* lineBreak = std::memchr(rest.data(), '\n', length);
    if (lineBreak != nullptr)
        length = static_cast<std::size_t>(static_cast<const char*>(lineBreak) - rest.data()) + 1;
    piece = rest.substr(0, length);
    rest.remove_prefix(length);
    const void* nul = std::memchr(piece.data(), '\0', piece.size());
    if (nul != nullptr)
        piece = piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - piece.data()));
    return true;
}

} // namespace platform
