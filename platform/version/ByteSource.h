// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Random access to the bytes of a file or of a buffer, for readers that only
// need a few scattered pieces of a possibly large executable.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace platform {

class TByteSource {
  public:
    virtual ~TByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies `size` bytes from `offset`; false unless the whole range lies
    // inside and could be read.
    virtual bool Read(std::uint64_t offset, void* out, std::size_t size) const = 0;

    // Little- or big-endian unsigned integers; false when out of range.
    bool U16(std::uint64_t offset, bool bigEndian, std::uint16_t& value) const;
    bool U32(std::uint64_t offset, bool bigEndian, std::uint32_t& value) const;
    bool U64(std::uint64_t offset, bool bigEndian, std::uint64_t& value) const;

  protected:
    bool InRange(std::uint64_t offset, std::size_t size) const {
        return offset <= Size() && size <= Size() - offset;
    }
};

// Bytes already in memory; the view must outlive the source.
class TMemorySource : public TByteSource {
  public:
    explicit TMemorySource(std::string_view bytes) : Bytes(bytes) {}
    std::uint64_t Size() const override { return Bytes.size(); }
    bool Read(std::uint64_t offset, void* out, std::size_t size) const override;

  private:
    std::string_view Bytes;
};

// A regular file; anything else (missing, a directory, unreadable) is empty.
class TFileSource : public TByteSource {
  public:
    explicit TFileSource(const std::string& path);
    std::uint64_t Size() const override { return Length; }
    bool Read(std::uint64_t offset, void* out, std::size_t size) const override;

  private:
    mutable std::ifstream Stream;
    std::uint64_t Length = 0;
};

} // namespace platform
