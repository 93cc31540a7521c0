// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The reader's rules for the pieces of text-mode reading (platform/TextFile.h),
// in one place for the reader (TIni) and the catalogue's loader:
//  - a piece whose first character is "[" is a header; its name is the piece
//    without its first character and its last two (as text mode reads it,
//    line break included), trailing characters of code 32 or below then removed;
//  - a piece whose first character is ";" is a comment, dropped;
//  - any other piece loses its trailing characters of code 32 or below, and is
//    a line of the current section unless nothing remains.
#include "platform/TextPieces.h"

#include <string_view>
#include <type_traits>

namespace ini_scan {

inline std::string_view TrimTrailing(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

inline std::string_view HeaderName(const platform::TPiece& piece) {
    const std::size_t read = piece.Body.size() + (piece.LineBreak ? 1 : 0);
    if (read < 3) return {};
    return TrimTrailing(piece.Body.substr(1, read - 3));
}

// Goes through every piece of `bytes`: onHeader(name, offset of the header in
// `bytes`) for a header, onLine(line) for a line of a section, or
// onLine(line, where its first "=" stands, npos for none) when it takes that. Lines before
// the first header are dropped unless `inSection` says that `bytes` continues
// a section begun before it.
template <class THeader, class TLine>
void Scan(std::string_view bytes, bool inSection, THeader&& onHeader, TLine&& onLine) {
    platform::TPieceReader pieces(bytes);
    platform::TPiece piece;
    for (;;) {
        const std::size_t offset = pieces.Offset();
        if (!pieces.Next(piece)) break;
        const std::string_view body = piece.Body;
        if (!body.empty() && body[0] == '[') {
            inSection = true;
            onHeader(HeaderName(piece), offset);
            continue;
        }
        if (!inSection || (!body.empty() && body[0] == ';')) continue;
        const std::string_view line = TrimTrailing(body);
        if (line.empty()) continue;
        if constexpr (std::is_invocable_v<TLine, std::string_view, std::size_t>)
            onLine(line, pieces.FindEquals(line));
        else
            onLine(line);
    }
}

} // namespace ini_scan
