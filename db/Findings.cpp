// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/Findings.h"

#include "db/FOLIODB.h"
#include "db/IniInteger.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The text a track key has when the loader reads it: decimal, no leading zero.
std::optional<std::int64_t> TrackKeyNumber(std::string_view key) {
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Walks the file piece by piece as the reader does, keeping line numbers,
// and gathers each section's findings before it hands them on in line order.
class TFinder {
  public:
    TFinder(const TIni& ini, const TFindingOptions& options, TFindingTarget& target)
        : Ini(ini), Options(options), Target(target), Bytes(*ini.Bytes()) {}

    std::size_t Run() {
        std::string_view rest = Bytes;
        std::string_view piece;
        std::size_t line = 1;
        bool lineGoesOn = false; // the last piece ended without a line break
        while (!rest.empty()) {
            const char* const start = rest.data();
            platform::ReadPiece(rest, piece);
            const std::string_view raw(start, static_cast<std::size_t>(rest.data() - start));
            // A piece opens a section wherever it starts, as the reader takes it.
            if (!piece.empty() && piece[0] == '[') StartSection(line);
            if (!lineGoesOn) LineFindings(start, line);
            PieceStarts.push_back({start, line});
            lineGoesOn = raw.back() != '\n';
            if (!lineGoesOn) ++line;
        }
        FinishSection();
        return Count;
    }

  private:
    struct TPieceStart {
        const char* At;
        std::size_t Line;
    };

    // What a line holds as bytes: its length, NULs, undefined bytes.
    void LineFindings(const char* start, std::size_t line) {
        const char* const end = Bytes.data() + Bytes.size();
        const void* lineBreak = std::memchr(start, '\n', static_cast<std::size_t>(end - start));
        const char* const stop = lineBreak != nullptr ? static_cast<const char*>(lineBreak) : end;
        const std::size_t length = static_cast<std::size_t>(stop - start);
        // The last piece of the line keeps its break: 254 bytes and the break fit one piece.
        if (length >= platform::MaxPiece)
            Add(TFinding::kLongLine, line, {}, static_cast<std::int64_t>(length));
        for (const char* at = start; at < stop; ++at) {
            const auto byte = static_cast<unsigned char>(*at);
            if (byte == 0) Add(TFinding::kNulByte, line, {}, at - start + 1);
            if (byte < 0x80) continue;
            if (Options.Undefined != nullptr && Options.Undefined(byte))
                Add(TFinding::kUndefinedByte, line, {}, byte);
            if (Options.OtherCodePage && !GuessShown) {
                Add(TFinding::kOtherCodePage, line, Options.OtherCodePage->Name,
                    Options.OtherCodePage->CodePage);
                GuessShown = true;
            }
        }
    }

    void StartSection(std::size_t line) {
        FinishSection();
        ++Section;
        HeaderLines.push_back(line);
        PieceStarts.clear();
    }

    // The line of a text the section's list holds (a view into the bytes).
    std::size_t LineOf(std::string_view text) const {
        const auto after =
            std::upper_bound(PieceStarts.begin(), PieceStarts.end(), text.data(),
                             [](const char* at, const TPieceStart& piece) { return at < piece.At; });
        return after == PieceStarts.begin() ? HeaderLines.back() : std::prev(after)->Line;
    }

    void SectionFindings() {
        const TSections& section = Ini.Sections[static_cast<std::size_t>(Section)];
        const std::size_t header = HeaderLines.back();
        const TSections& first = Ini.FirstOfName(static_cast<std::size_t>(Section));
        if (&first != &section) {
            const auto earlier = static_cast<std::size_t>(&first - Ini.Sections.data());
            Add(TFinding::kRepeatedSection, header, {}, static_cast<std::int64_t>(HeaderLines[earlier]));
            return; // its own keys are hidden: nothing else of it counts
        }
        if (ReadString(&section, "artist", {}).empty()) Add(TFinding::kNoArtist, header);
        if (ReadString(&section, "title", {}).empty()) Add(TFinding::kNoTitle, header);
        std::int64_t slots = 0;
        if (const auto numtracks = section.Find("numtracks")) {
            const std::size_t at = LineOf(*numtracks);
            if (const auto value = ParseIniInteger(*numtracks)) {
                slots = std::clamp<std::int64_t>(*value, 0, MaxTracksPerDisc);
                if (*value > MaxTracksPerDisc) Add(TFinding::kNumTracksCapped, at, {}, *value);
            } else {
                Add(TFinding::kNumTracksNotNumber, at, *numtracks);
            }
        } else {
            Add(TFinding::kNoNumTracks, header);
        }
        for (const std::string_view text : section.Lines) {
            const std::size_t equals = text.find('=');
            if (equals == std::string_view::npos) continue;
            const std::string_view key = text.substr(0, equals);
            const auto number = TrackKeyNumber(key);
            if (number && *number >= slots) Add(TFinding::kTrackBeyond, LineOf(text), key, slots);
        }
    }

    void FinishSection() {
        if (Section >= 0) SectionFindings();
        std::stable_sort(Pending.begin(), Pending.end(),
                         [](const TFinding& a, const TFinding& b) { return a.Line < b.Line; });
        for (TFinding& finding : Pending) {
            finding.InSection = Section >= 0;
            if (finding.InSection) finding.Section = Ini.Sections[static_cast<std::size_t>(Section)].Name;
            Target.Add(finding);
        }
        Count += Pending.size();
        Pending.clear();
    }

    void Add(TFinding::TKind kind, std::size_t line, std::string_view value = {}, std::int64_t number = 0) {
        TFinding finding{};
        finding.Kind = kind;
        finding.Line = line;
        finding.Value = value;
        finding.Number = number;
        Pending.push_back(finding);
    }

    const TIni& Ini;
    const TFindingOptions& Options;
    TFindingTarget& Target;
    std::string_view Bytes;
    std::ptrdiff_t Section = -1; // index into Ini.Sections; -1 before the first header
    std::vector<std::size_t> HeaderLines;
    std::vector<TPieceStart> PieceStarts; // of the current section
    std::vector<TFinding> Pending;
    std::size_t Count = 0;
    bool GuessShown = false;
};

} // namespace

std::size_t FindHiddenData(const TIni& ini, const TFindingOptions& options, TFindingTarget& target) {
    return TFinder(ini, options, target).Run();
}
