// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"
#include "db/Findings.h"

#include <ostream>

namespace {

// The name of the code page the database is read in.
std::string CodePageName(const platform::TCodePage& page) {
    return page.Number() == 65001 ? std::string("UTF-8") : "Windows-" + std::to_string(page.Number());
}
// A guess that names this code page, or one whose letters it shares, is no finding.
bool SameAsCodePage(const platform::TCharsetGuess& guess, const platform::TCodePage& page) {
    if (guess.CodePage > 0 && static_cast<unsigned>(guess.CodePage) == page.Number()) return true;
    return page.Number() == 1252 && (guess.Name == "ISO-8859-1" || guess.Name == "ISO-8859-15");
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
        case TFinding::kOtherCodePage:
            out << "the text reads more likely as " << finding.Value << " than as "
                << CodePageName(Context.CodePage()) << ": choose it with --codepage " << finding.Number;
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
        const platform::TCodePage& page = context.Reader->CodePage();
        options.Page = &page;
        auto guess = platform::GuessCharset(context.Reader->Bytes()->View());
        // Only a page the user can choose: the detector's other answers (ISO-8859-7
        // for a Japanese file read rightly in 932) are guesses nobody can act on.
        if (guess && !SameAsCodePage(*guess, page) && guess->CodePage > 0 &&
            platform::TCodePage::Find(static_cast<unsigned>(guess->CodePage)) != nullptr)
            options.OtherCodePage = std::move(guess);
        TFindingPrinter printer(context);
        return FindHiddenData(*context.Reader, options, printer) == 0 ? ExitOk : ExitFailed;
    }
};

} // namespace

extern const TCommandEntry CheckCommand = {
    .Name = "check",
    .Synopsis = "check",
    .Help = "list what the loader's rules hide or bend, one finding\n"
            "a line with its line number and section",
    .ReadsFile = true,
    .Make = [] { return std::unique_ptr<TCliCommand>(new TCheck); },
};
