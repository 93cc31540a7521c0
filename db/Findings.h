// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What the loader's rules hide or bend in a database, found in the reader's
// own view of the file so that each finding matches what the catalogue does:
//  - a later section with the name of an earlier one (shown with the earlier
//    one's values, its own keys hidden);
//  - track keys at or beyond numtracks; numtracks missing, not a number, or
//    above the cap of MaxTracksPerDisc;
//  - discs without artist or title;
//  - lines that lose characters to the reader's pieces of MaxPiece: longer
//    than that with more than blanks beyond it, or headers of that length,
//    whose line break no longer ends the piece;
//  - NUL bytes, which end the piece they stand in;
//  - characters that the code page leaves undefined (IsUndefinedCharacter);
//  - another code page that the text more likely is, at its first line
//    with a byte above 0x7F;
//  - in a UTF-16 file, each surrogate without its partner and an odd last
//    byte, which read as U+FFFD.
//  - duplicates, at the header of the later section, naming the earlier
//    one: an artist name that differs from an earlier one only in letter
//    case or blanks (the viewer shows two artists), the same artist and
//    title under another ID (with the same disc number, single and live
//    flags: a set's discs and a title's versions are no duplicates), the
//    same track list under another ID (not
//    named again when it is the disc just named for its artist and title).
//    Found by hashing, one pass: no pair of discs is compared unless their
//    hashes meet.
// Findings come in the order of their lines (those of one line: the
// section's own first, then the line's bytes); line numbers count from 1 as
// an editor does. They are handed on as they are found: beyond the reader,
// only a pointer for each hidden track key of the section at hand is kept,
// and for the duplicates one entry per artist name and per disc.
#include "db/TIni.h"
#include "platform/CharsetGuess.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct TFinding {
    enum TKind {
        kRepeatedSection, // Number: the line of the earlier section's header
        kTrackBeyond,     // Value: the key; Number: the number of slots
        kNoNumTracks,
        kNumTracksNotNumber, // Value: the value
        kNumTracksCapped,    // Number: the value
        kNoArtist,
        kNoTitle,
        kLongLine,      // Number: the line's length in bytes
        kNulByte,       // Number: the first one's column, from 1; Count: how many in the line
        kUndefinedByte, // Value: the first such character's bytes; Count: how many in the line
        kOtherCodePage, // Value: the detector's name; Number: its code page, 0 for none
        kLoneSurrogate, // Number: the surrogate; Offset: where in the file
        kOddLastByte,   // Offset: where in the file
        // Each duplicate: OtherSection the earlier section's name, Number its header's line.
        kArtistVariant, // Value: this disc's artist; Other: the earlier disc's
        kSameDisc,      // the same artist and title
        kSameTracks     // the same track names in the same slots
    };
    TKind Kind;
    std::size_t Line = 0;
    bool InSection = false;   // false for lines before the first header
    std::string_view Section; // the section's name when InSection
    std::string_view Value;
    std::int64_t Number = 0;
    std::int64_t Count = 1;
    std::size_t Offset = 0; // bytes from the file's start
    std::string_view Other;
    std::string_view OtherSection;
};

class TFindingTarget {
  public:
    virtual ~TFindingTarget() = default;
    virtual void Add(const TFinding& finding) = 0;
};

struct TFindingOptions {
    // The code page whose undefined characters are findings; none: no such findings.
    const platform::TCodePage* Page = nullptr;
    // What the detector thinks the text is, when that differs from the code page in use.
    std::optional<platform::TCharsetGuess> OtherCodePage;
};

// Whether the character at `at` (of `length` bytes) is one the page leaves
// undefined: one the page rejects, or a byte of 0x80 or above that Windows
// passes on as a C1 control or a private-use code point for want of a
// character (as 1252 does with 0x81, 0x8D, 0x8F, 0x90 and 0x9D).
bool IsUndefinedCharacter(const platform::TCodePage& page, std::string_view text, std::size_t at,
                          std::size_t& length);

// Returns the number of findings.
std::size_t FindHiddenData(const TIni& ini, const TFindingOptions& options, TFindingTarget& target);
