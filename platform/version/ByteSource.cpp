// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/version/ByteSource.h"

#include "platform/Path.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

template <typename T>
bool ReadInteger(const TByteSource& source, std::uint64_t offset, bool bigEndian, T& value) {
    unsigned char bytes[sizeof(T)];
    if (!source.Read(offset, bytes, sizeof(T))) return false;
    T result = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        const std::size_t from = bigEndian ? i : sizeof(T) - 1 - i;
        result = static_cast<T>((result << 8) | bytes[from]);
    }
    value = result;
    return true;
}

} // namespace

bool TByteSource::U16(std::uint64_t offset, bool bigEndian, std::uint16_t& value) const {
    return ReadInteger(*this, offset, bigEndian, value);
}

bool TByteSource::U32(std::uint64_t offset, bool bigEndian, std::uint32_t& value) const {
    return ReadInteger(*this, offset, bigEndian, value);
}

bool TByteSource::U64(std::uint64_t offset, bool bigEndian, std::uint64_t& value) const {
    return ReadInteger(*this, offset, bigEndian, value);
}

bool TMemorySource::Read(std::uint64_t offset, void* out, std::size_t size) const {
    if (!InRange(offset, size)) return false;
    if (size > 0) std::memcpy(out, Bytes.data() + offset, size);
    return true;
}

TFileSource::TFileSource(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file = FsPath(path);
    if (!std::filesystem::is_regular_file(file, error)) return;
    const auto length = std::filesystem::file_size(file, error);
    if (error) return;
    Stream.open(file, std::ios::binary);
    if (Stream) Length = length;
}

bool TFileSource::Read(std::uint64_t offset, void* out, std::size_t size) const {
    if (!InRange(offset, size)) return false;
    if (size == 0) return true;
    Stream.clear();
    Stream.seekg(static_cast<std::streamoff>(offset));
    Stream.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(Stream.gcount()) == size;
}

} // namespace platform
