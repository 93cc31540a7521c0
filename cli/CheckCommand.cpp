// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "db/Findings.h"
#include "platform/CodePageFromText.h"
#include "platform/FileCodePage.h"

#include <ostream>

namespace {

// The name of the code page the database is read in.
std::string CodePageName(const platform::TCodePage& page) {
    return page.Number() == 65001 ? std::string("UTF-8") : "Windows-" + std::to_string(page.Number());
}
// Below this a hint is a guess nobody should act on: a stray byte or a name.
constexpr std::size_t MinHighBytesForHint = 16;

std::size_t HighBytes(std::string_view bytes) {
    std::size_t count = 0;
    for (const char c : bytes)
        count += static_cast<unsigned char>(c) >= 0x80;
    return count;
}

// "0x81", or "0x85 0x40" for a character of several bytes.
std::string Hex(std::string_view bytes) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) text += ' ';
        text += std::string("0x") + Digits[byte >> 4] + Digits[byte & 15];
    }
    return text;
}

// "0xD83D": a UTF-16 unit.
std::string Hex16(std::int64_t unit) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += Digits[(unit >> shift) & 15];
    return text;
}

// One finding a line: "line N, [SECTION]: what and what it does".
class TFindingPrinter final : public TFindingTarget {
  public:
    explicit TFindingPrinter(const TCliContext& context) : Context(context) {}

    void Add(const TFinding& finding) override {
        std::ostream& out = Context.Out;
        out << "line " << finding.Line;
        if (finding.InSection) out << ", [" << Context.Show(finding.Section) << ']';
        out << ": ";
        switch (finding.Kind) {
        case TFinding::kRepeatedSection:
            out << "repeats the section name of line " << finding.Number
                << ": the disc shows that section's values, its own keys are hidden";
            break;
        case TFinding::kTrackBeyond:
            out << "track key " << Context.Show(finding.Value) << " is at or beyond numtracks ("
                << finding.Number << " slots): the track is not shown";
            break;
        case TFinding::kNoNumTracks:
            out << "no numtracks: the disc shows no tracks";
            break;
        case TFinding::kNumTracksNotNumber:
            out << "numtracks \"" << Context.Show(finding.Value)
                << "\" is not a number: the disc shows no tracks";
            break;
        case TFinding::kNumTracksCapped:
            out << "numtracks " << finding.Number << " is above " << MaxTracksPerDisc << ": only the first "
                << MaxTracksPerDisc << " slots are shown";
            break;
        case TFinding::kNoArtist:
            out << "no artist: the disc is listed under the artist without a name";
            break;
        case TFinding::kNoTitle:
            out << "no title: the disc is shown without one";
            break;
        case TFinding::kLongLine:
            out << "the line is " << finding.Number
                << " bytes long: the reader cuts it every 255 bytes and reads each piece as a line";
            break;
        case TFinding::kNulByte:
            out << "NUL byte at column " << finding.Number << ": the reader drops the rest of its piece";
            if (finding.Count > 1) out << " (" << finding.Count << " NUL bytes in the line)";
            break;
        case TFinding::kUndefinedByte:
            out << (finding.Value.size() == 1 ? "byte " : "bytes ") << Hex(finding.Value)
                << (finding.Value.size() == 1 ? " is" : " are") << " not a character of "
                << CodePageName(Context.CodePage());
            if (finding.Count > 1)
                out << " (" << finding.Count
                    << (Context.CodePage().Kind() == platform::TCodePage::kSingleByte ? " such bytes"
                                                                                      : " such characters")
                    << " in the line)";
            break;
        case TFinding::kLoneSurrogate:
            out << "surrogate " << Hex16(finding.Number) << " without its partner at byte " << finding.Offset
                << " of the UTF-16 file: it reads as U+FFFD";
            break;
        case TFinding::kOddLastByte:
            out << "odd last byte at byte " << finding.Offset
                << " of the UTF-16 file, half a character: it reads as U+FFFD";
            break;
        case TFinding::kArtistVariant:
            out << "artist \"" << Context.Show(finding.Value) << "\" differs from \""
                << Context.Show(finding.Other) << "\" of " << Earlier(finding)
                << " only in letter case or blanks: the viewer shows two artists";
            break;
        case TFinding::kSameDisc:
            out << "the same artist, title, disc number and flags as " << Earlier(finding)
                << " under another ID: the disc may be entered twice";
            break;
        case TFinding::kSameTracks:
            out << "the same track list as " << Earlier(finding) << " under another ID";
            break;
        case TFinding::kOtherCodePage:
            out << "the text reads more likely as " << finding.Value << " than as "
                << CodePageName(Context.CodePage()) << ": choose it with --codepage " << finding.Number;
            break;
        }
        out << '\n';
    }

  private:
    // The earlier section a duplicate is found beside: "[ID] (line N)".
    std::string Earlier(const TFinding& finding) const {
        std::string text = "[";
        text += Context.Show(finding.OtherSection);
        text += "] (line " + std::to_string(finding.Number) + ")";
        return text;
    }

    const TCliContext& Context;
};

class TCheck final : public TCliCommand {
  public:
    int Prepare(TCliContext&, const TParsedArgs&) override { return ExitOk; }
    int Run(TCliContext& context) override {
        TFindingOptions options;
        const platform::TCodePage& page = context.Reader->CodePage();
        options.Page = &page;
        // The hint is the reader's own answer without a choice, and only where
        // the file shows it (a byte order mark, UTF-8, or a page its text reads
        // in clearly), holds at least 16 bytes above 0x7F and no character
        // that page leaves undefined.
        const std::string_view bytes = context.Reader->Bytes()->View();
        const platform::TFileText automatic = platform::DecideFileText(bytes, platform::AutoCodePage);
        if (HighBytes(bytes) >= MinHighBytesForHint && automatic.Reason != platform::TFileText::kSystem &&
            automatic.CodePage != &page &&
            (automatic.Reason != platform::TFileText::kText ||
             platform::IsEveryCharacterDefined(*automatic.CodePage, bytes)))
            options.OtherCodePage = platform::TCharsetGuess{CodePageName(*automatic.CodePage),
                                                            static_cast<int>(automatic.CodePage->Number())};
        TFindingPrinter printer(context);
        return FindHiddenData(*context.Reader, options, printer) == 0 ? ExitOk : ExitFailed;
    }
};

} // namespace

extern const TCommandEntry CheckCommand = {
    .Name = "check",
    .Synopsis = "check",
    .Help = "list what the loader's rules hide or bend, and\n"
            "duplicates, one finding a line with its line number\n"
            "and section; exit 0 clean, 1 findings, 2 any error",
    .ReadsFile = true,
    .Make = [] { return std::unique_ptr<TCliCommand>(new TCheck); },
    .ReportsFindings = true,
};
