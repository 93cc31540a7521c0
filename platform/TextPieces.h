// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The pieces of text-mode reading (platform/TextFile.h) one after another,
// exactly as ReadPiece cuts them, with the line breaks and NULs found 64
// bytes at a time as the bits of one mask: a line of a few dozen bytes costs
// a bit scan instead of a call of memchr (and another for NUL). Only the
// plain piece is cut here, a line of fewer than 255 bytes before its line
// break and no NUL in it, or the text's last bytes; any other (a long line
// cut at 255 characters, a NUL, a CR LF pair at the limit) is left to
// ReadPiece itself.
#include "platform/TextFile.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace platform {

inline constexpr std::size_t BreakBlock = 64;

// Bit i set where block[i] is a line break or a NUL.
inline std::uint64_t BreakMask(const char* block) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i lineBreak = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, lineBreak), _mm_cmpeq_epi8(bytes, nul));
        mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(hits))} << (16 * i);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < BreakBlock; ++i)
        mask |= std::uint64_t{block[i] == '\n' || block[i] == '\0'} << i;
    return mask;
#endif
}

class TPieceReader {
  public:
    explicit TPieceReader(std::string_view text) : Data(text.data()), Size(text.size()) { Seek(0); }

    // Where the next piece starts in the text.
    std::size_t Offset() const { return Pos; }

    // What ReadPiece(rest, piece) gives for the text from Offset() on, rest
    // being what it leaves.
    bool Next(TPiece& piece) {
        if (Pos >= Size) return false;
        // The first line break or NUL from Pos on, looked for only as far as
        // a plain piece reaches.
        while (Mask == 0 && Block + BreakBlock < Size && Block + BreakBlock < Pos + MaxPiece) {
            Block += BreakBlock;
            Mask = MaskAt(Block);
        }
        if (Mask != 0) {
            const std::size_t at = Block + static_cast<std::size_t>(std::countr_zero(Mask));
            if (at - Pos < MaxPiece && Data[at] == '\n') {
                const std::size_t pair = at > Pos && Data[at - 1] == '\r' ? 1 : 0;
                piece.Body = std::string_view(Data + Pos, at - Pos - pair);
                piece.LineBreak = true;
                Pos = at + 1;
                Mask &= Mask - 1;
                return true;
            }
        } else if (Block + BreakBlock >= Size && Size - Pos <= MaxPiece) {
            // Neither till the end: the last piece.
            piece.Body = std::string_view(Data + Pos, Size - Pos);
            piece.LineBreak = false;
            Pos = Size;
            return true;
        }
        std::string_view rest(Data + Pos, Size - Pos);
        ReadPiece(rest, piece, true);
        Seek(Size - rest.size());
        return true;
    }

    // Where the first "=" of `line`, a part of the text, stands in it; npos
    // when it holds none. A key is a few bytes: its "=" is mostly among the
    // first sixteen, found in one comparison of them all where the text
    // goes on that far, rather than by a loop that stops at an unforeseen byte.
    std::size_t FindEquals(std::string_view line) const {
#if defined(__SSE2__) || defined(_M_X64)
        if (static_cast<std::size_t>(line.data() - Data) + 16 <= Size) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
            const auto found =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('='))));
            if (found != 0) {
                const auto at = static_cast<std::size_t>(std::countr_zero(found));
                return at < line.size() ? at : std::string_view::npos;
            }
            if (line.size() <= 16) return std::string_view::npos;
            const std::size_t at = line.substr(16).find('=');
            return at == std::string_view::npos ? at : 16 + at;
        }
#endif
        return line.find('=');
    }

  private:
    std::uint64_t MaskAt(std::size_t block) const {
        if (Size - block >= BreakBlock) return BreakMask(Data + block);
        char tail[BreakBlock];
        std::memset(tail, ' ', sizeof tail);
        std::memcpy(tail, Data + block, Size - block);
        return BreakMask(tail);
    }

    void Seek(std::size_t pos) {
        Pos = pos;
        Block = pos / BreakBlock * BreakBlock;
        Mask = Block < Size ? MaskAt(Block) & ~std::uint64_t{0} << (pos - Block) : 0;
    }

    const char* Data;
    std::size_t Size;
    std::size_t Pos = 0;
    // The block (an offset) whose line breaks and NULs from Pos on Mask holds;
    // none stands between Pos and it.
    std::size_t Block = 0;
    std::uint64_t Mask = 0;
};

} // namespace platform
