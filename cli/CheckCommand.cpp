// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "db/Findings.h"

#include <ostream>

namespace {

// The code page the database is read in, and the bytes it leaves undefined.
constexpr std::string_view CodePageName = "Windows-1252";
bool UndefinedInCodePage(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}
// A guess that names this code page, or one whose letters it shares, is no finding.
bool SameAsCodePage(const platform::TCharsetGuess& guess) {
    return guess.CodePage == 1252 || guess.Name == "ISO-8859-1" || guess.Name == "ISO-8859-15";
}

std::string Hex(std::int64_t byte) {
    static const char Digits[] = "0123456789ABCDEF";
    return std::string("0x") + Digits[(byte >> 4) & 15] + Digits[byte & 15];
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
            out << "byte " << Hex(finding.Number) << " is not a character of " << CodePageName;
            if (finding.Count > 1) out << " (" << finding.Count << " such bytes in the line)";
            break;
        case TFinding::kOtherCodePage:
            out << "the text reads more likely as " << finding.Value << " than as " << CodePageName;
            if (finding.Number != 0)
                out << ": choose it with --codepage " << finding.Number;
            else
                out << ", which --codepage does not offer";
            break;
        }
        out << '\n';
    }

  private:
    const TCliContext& Context;
};

class TCheck final : public TCliCommand {
  public:
    int Prepare(TCliContext&, const TParsedArgs&) override { return ExitOk; }
    int Run(TCliContext& context) override {
        TFindingOptions options;
        options.Undefined = &UndefinedInCodePage;
        auto guess = platform::GuessCharset(context.Reader->Bytes()->View());
        if (guess && !SameAsCodePage(*guess)) options.OtherCodePage = std::move(guess);
        TFindingPrinter printer(context);
        return FindHiddenData(*context.Reader, options, printer) == 0 ? ExitOk : ExitFailed;
    }
};

} // namespace

const TCommandEntry CheckCommand = {
    "check", {}, 0, 0, {}, true, [] { return std::unique_ptr<TCliCommand>(new TCheck); }};
