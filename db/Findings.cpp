// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/Findings.h"

#include "db/FOLIODB.h"
#include "db/IniInteger.h"
#include "platform/CharLower.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

// The slots a section's disc has, as the loader counts them.
std::int64_t SlotsOf(const TSections& section) {
    const auto numtracks = section.Find("numtracks");
    const auto value = numtracks ? ParseIniInteger(*numtracks) : std::nullopt;
    return value ? std::clamp<std::int64_t>(*value, 0, MaxTracksPerDisc) : 0;
}

// The names of slots 1..slots as the reader gives them: a sorted section's
// first line of a key is that key's value, so one pass over the lines.
std::vector<std::string_view> TrackNames(const TSections& section, std::int64_t slots) {
    std::vector<std::string_view> names(static_cast<std::size_t>(slots));
    std::vector<bool> set(names.size());
    for (const std::string_view text : section.Lines) {
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        const auto number = TrackKeyNumber(text.substr(0, equals));
        if (!number || *number >= slots || set[static_cast<std::size_t>(*number)]) continue;
        set[static_cast<std::size_t>(*number)] = true;
        names[static_cast<std::size_t>(*number)] = text.substr(equals + 1);
    }
    return names;
}

// What tells two discs of an artist apart besides their IDs: the title, and
// the number and flags that set the discs of a set, singles and live
// recordings that share a title apart.
struct TDiscIdentity {
    std::string_view Artist, Title;
    std::int32_t Disc = 0;
    bool Single = false, Live = false;
    bool operator==(const TDiscIdentity&) const = default;
};

struct TDiscIdentityHash {
    std::size_t operator()(const TDiscIdentity& disc) const {
        const std::hash<std::string_view> hash;
        return (hash(disc.Artist) * 31 + hash(disc.Title)) * 31 + static_cast<std::size_t>(disc.Disc) * 4 +
               (disc.Single ? 2U : 0U) + (disc.Live ? 1U : 0U);
    }
};

// Discs and artists seen so far, for the duplicates: each by a hash of what
// makes two alike, so that the cost grows with the discs, not their pairs.
class TDuplicates {
  public:
    struct TEarlier {
        std::size_t Section;   // index into the reader's sections
        std::string_view Name; // the earlier artist's name, for a variant
    };

    explicit TDuplicates(const platform::TCodePage& page) : Page(page) {}

    // An earlier artist whose name folds as this new one's does.
    std::optional<TEarlier> ArtistVariant(std::string_view artist, std::size_t section) {
        if (artist.empty() || !Names.insert(artist).second) return std::nullopt;
        std::string folded = platform::AnsiLowerCase(Page, artist);
        std::erase_if(folded, [](char c) { return c == ' ' || c == '\t'; });
        const auto [at, added] = Folded.try_emplace(std::move(folded), TEarlier{section, artist});
        if (added) return std::nullopt;
        return at->second;
    }

    std::optional<std::size_t> SameDisc(const TDiscIdentity& disc, std::size_t section) {
        if (disc.Title.empty()) return std::nullopt; // no title is a finding of its own
        const auto [at, added] = Discs.try_emplace(disc, section);
        if (added) return std::nullopt;
        return at->second;
    }

    std::optional<std::size_t> SameTracks(const std::vector<std::string_view>& names, std::size_t section,
                                          const std::vector<TSections>& sections) {
        if (std::all_of(names.begin(), names.end(), [](std::string_view name) { return name.empty(); }))
            return std::nullopt;
        std::size_t hash = names.size();
        for (const std::string_view name : names)
            hash = hash * 1099511628211ULL + std::hash<std::string_view>()(name);
        const auto [first, last] = TrackLists.equal_range(hash);
        for (auto at = first; at != last; ++at) {
            const TSections& earlier = sections[at->second];
            if (TrackNames(earlier, SlotsOf(earlier)) == names) return at->second;
        }
        TrackLists.emplace(hash, section);
        return std::nullopt;
    }

  private:
    const platform::TCodePage& Page;
    std::unordered_set<std::string_view> Names;
    std::unordered_map<std::string, TEarlier> Folded;
    std::unordered_map<TDiscIdentity, std::size_t, TDiscIdentityHash> Discs;
    std::unordered_multimap<std::size_t, std::size_t> TrackLists;
};

// A finding about the section as a whole, waiting for the line it belongs to.
struct TSectionFinding {
    const char* At; // where in the bytes: the header, or the line it is about
    TFinding Finding;
};

// Walks the file piece by piece as the reader does, to find where each
// section's bytes begin; once a section is complete, walks its bytes line by
// line and hands on that section's findings in line order.
class TFinder {
  public:
    TFinder(const TIni& ini, const TFindingOptions& options, TFindingTarget& target)
        : Ini(ini), Options(options), Target(target), Bytes(ini.Bytes()->View()),
          Duplicates(options.Page != nullptr ? *options.Page : ini.CodePage()) {}

    std::size_t Run() {
        std::string_view rest = Bytes;
        platform::TPiece piece;
        std::size_t line = 1;
        const char* start = Bytes.data();
        std::size_t startLine = 1;
        while (!rest.empty()) {
            const char* const at = rest.data();
            platform::ReadPiece(rest, piece);
            // A piece opens a section wherever it starts, as the reader takes it.
            if (!piece.Body.empty() && piece.Body[0] == '[') {
                FinishSection(start, at, startLine);
                ++Section;
                HeaderLines.push_back(line);
                start = at;
                startLine = line;
            }
            if (rest.data()[-1] == '\n') ++line;
        }
        FinishSection(start, Bytes.data() + Bytes.size(), startLine);
        return Count;
    }

  private:
    const TSections* Current() const {
        return Section < 0 ? nullptr : &Ini.Sections()[static_cast<std::size_t>(Section)];
    }

    // The section's own findings, placed at the line they are about.
    void GatherSection(const char* header) {
        SectionFindings.clear();
        HiddenTracks.clear();
        const TSections* section = Current();
        if (section == nullptr) return;
        const auto add = [this](const char* at, TFinding::TKind kind, std::string_view value = {},
                                std::int64_t number = 0) {
            TFinding finding{};
            finding.Kind = kind;
            finding.Value = value;
            finding.Number = number;
            SectionFindings.push_back({at, finding});
        };
        const TSections& first = Ini.FirstOfName(static_cast<std::size_t>(Section));
        if (&first != section) {
            const auto earlier = static_cast<std::size_t>(&first - Ini.Sections().data());
            add(header, TFinding::kRepeatedSection, {}, static_cast<std::int64_t>(HeaderLines[earlier]));
            return; // its own keys are hidden: nothing else of it counts
        }
        if (ReadString(section, "artist", {}).empty()) add(header, TFinding::kNoArtist);
        if (ReadString(section, "title", {}).empty()) add(header, TFinding::kNoTitle);
        Slots = 0;
        if (const auto numtracks = section->Find("numtracks")) {
            if (const auto value = ParseIniInteger(*numtracks)) {
                Slots = std::clamp<std::int64_t>(*value, 0, MaxTracksPerDisc);
                if (*value > MaxTracksPerDisc) add(numtracks->data(), TFinding::kNumTracksCapped, {}, *value);
            } else {
                add(numtracks->data(), TFinding::kNumTracksNotNumber, *numtracks);
            }
        } else {
            add(header, TFinding::kNoNumTracks);
        }
        for (const std::string_view text : section->Lines) {
            const std::size_t equals = text.find('=');
            if (equals == std::string_view::npos) continue;
            const auto number = TrackKeyNumber(text.substr(0, equals));
            if (number && *number >= Slots) HiddenTracks.push_back(text.data());
        }
        std::sort(HiddenTracks.begin(), HiddenTracks.end());
        GatherDuplicates(*section, header);
    }

    void GatherDuplicates(const TSections& section, const char* header) {
        const auto index = static_cast<std::size_t>(Section);
        const auto earlier = [this, header](TFinding::TKind kind, std::size_t other) {
            TFinding finding{};
            finding.Kind = kind;
            finding.OtherSection = Ini.Sections()[other].Name;
            finding.Number = static_cast<std::int64_t>(HeaderLines[other]);
            SectionFindings.push_back({header, finding});
            return &SectionFindings.back().Finding;
        };
        const std::string_view artist = ReadString(&section, "artist", {});
        if (const auto variant = Duplicates.ArtistVariant(artist, index)) {
            TFinding* finding = earlier(TFinding::kArtistVariant, variant->Section);
            finding->Value = artist;
            finding->Other = variant->Name;
        }
        const TDiscIdentity disc{artist, ReadString(&section, "title", {}), ReadInteger(&section, "disc", 0),
                                 ReadBool(&section, "single", false), ReadBool(&section, "live", false)};
        const auto sameDisc = Duplicates.SameDisc(disc, index);
        if (sameDisc) earlier(TFinding::kSameDisc, *sameDisc);
        const auto sameTracks = Duplicates.SameTracks(TrackNames(section, Slots), index, Ini.Sections());
        if (sameTracks && sameTracks != sameDisc) earlier(TFinding::kSameTracks, *sameTracks);
    }

    // The section's bytes are [start, end), its first line is `line`; the
    // first line may have begun in the section before (a cut long line).
    void FinishSection(const char* start, const char* end, std::size_t line) {
        if (start == end) return; // nothing before the first header
        GatherSection(start);
        std::size_t nextSection = 0, nextTrack = 0;
        const char* const fileEnd = Bytes.data() + Bytes.size();
        const bool startsLine = start == Bytes.data() || start[-1] == '\n';
        for (const char* lineStart = start; lineStart < end; ++line) {
            const void* found = std::memchr(lineStart, '\n', static_cast<std::size_t>(fileEnd - lineStart));
            const char* const lineEnd = found != nullptr ? static_cast<const char*>(found) : fileEnd;
            const char* const stop = std::min(lineEnd, end);
            for (; nextSection < SectionFindings.size() && SectionFindings[nextSection].At <= stop;
                 ++nextSection)
                Emit(SectionFindings[nextSection].Finding, line);
            for (; nextTrack < HiddenTracks.size() && HiddenTracks[nextTrack] <= stop; ++nextTrack) {
                TFinding finding{};
                finding.Kind = TFinding::kTrackBeyond;
                const std::string_view text(HiddenTracks[nextTrack],
                                            static_cast<std::size_t>(stop - HiddenTracks[nextTrack]));
                finding.Value = text.substr(0, text.find('='));
                finding.Number = Slots;
                Emit(finding, line);
            }
            // A CR LF pair is one character to the reader, as a lone LF is.
            const bool pair = found != nullptr && lineEnd > lineStart && lineEnd[-1] == '\r';
            const std::ptrdiff_t characters = lineEnd - lineStart - (pair ? 1 : 0);
            // The characters are the reader's: without the CR of the pair, which a
            // lead byte before it must not take for its trail byte.
            const char* const textStop = pair && stop == lineEnd ? stop - 1 : stop;
            const bool begins = lineStart != start || startsLine;
            const bool cut =
                begins && LosesCharacters(std::string_view(
                              lineStart, static_cast<std::size_t>(std::max<std::ptrdiff_t>(characters, 0))));
            LineFindings(lineStart, std::max(textStop, lineStart), cut ? characters : -1, line);
            if (lineEnd >= end) break;
            lineStart = lineEnd + 1;
        }
    }

    // Whether the reader's pieces take characters from a line (its
    // characters, without the break): the first piece keeps MaxPiece of them,
    // and the rest is read as lines of its own, which blanks alone are not.
    // A header of MaxPiece characters loses its break from its piece, and with
    // it the last character of its name.
    static bool LosesCharacters(std::string_view characters) {
        if (characters.size() < platform::MaxPiece) return false;
        if (characters[0] == '[') return true;
        const std::string_view rest = characters.substr(platform::MaxPiece);
        return std::any_of(rest.begin(), rest.end(),
                           [](char c) { return static_cast<unsigned char>(c) > 32; });
    }

    // What a line holds as bytes. `length` is the whole line's when the
    // reader cuts it, else -1 (also when it began in the section before and
    // was looked at there).
    void LineFindings(const char* start, const char* stop, std::ptrdiff_t length, std::size_t line) {
        if (length >= 0) {
            TFinding finding{};
            finding.Kind = TFinding::kLongLine;
            finding.Number = length;
            Emit(finding, line);
        }
        TFinding nul{}, undefined{};
        nul.Kind = TFinding::kNulByte;
        undefined.Kind = TFinding::kUndefinedByte;
        nul.Count = undefined.Count = 0;
        bool highByte = false;
        const std::string_view text(start, static_cast<std::size_t>(stop - start));
        for (std::size_t at = 0; at < text.size();) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte == 0 && nul.Count++ == 0) nul.Number = static_cast<std::int64_t>(at) + 1;
            if (byte < 0x80) {
                ++at;
                continue;
            }
            highByte = true;
            if (Options.Page == nullptr) {
                ++at;
                continue;
            }
            std::size_t bytes = 1;
            if (IsUndefinedCharacter(*Options.Page, text, at, bytes) && undefined.Count++ == 0)
                undefined.Value = text.substr(at, bytes);
            at += bytes;
        }
        if (nul.Count > 0) Emit(nul, line);
        if (undefined.Count > 0) Emit(undefined, line);
        const auto& replaced = Ini.Replaced();
        for (; NextReplaced < replaced.size() && Bytes.data() + replaced[NextReplaced].At < stop;
             ++NextReplaced) {
            TFinding finding{};
            finding.Kind = replaced[NextReplaced].OddByte ? TFinding::kOddLastByte : TFinding::kLoneSurrogate;
            finding.Number = replaced[NextReplaced].Unit;
            finding.Offset = replaced[NextReplaced].FileAt;
            Emit(finding, line);
        }
        if (highByte && Options.OtherCodePage && !GuessShown) {
            TFinding guess{};
            guess.Kind = TFinding::kOtherCodePage;
            guess.Value = Options.OtherCodePage->Name;
            guess.Number = Options.OtherCodePage->CodePage;
            Emit(guess, line);
            GuessShown = true;
        }
    }

    void Emit(TFinding finding, std::size_t line) {
        finding.Line = line;
        if (const TSections* section = Current()) {
            finding.InSection = true;
            finding.Section = section->Name;
        }
        Target.Add(finding);
        ++Count;
    }

    const TIni& Ini;
    const TFindingOptions& Options;
    TFindingTarget& Target;
    std::string_view Bytes;
    std::ptrdiff_t Section = -1; // index into Ini.Sections; -1 before the first header
    std::vector<std::size_t> HeaderLines;
    std::vector<TSectionFinding> SectionFindings; // of the section at hand, a handful
    std::vector<const char*> HiddenTracks;        // of the section at hand, in file order
    std::int64_t Slots = 0;
    TDuplicates Duplicates;
    std::size_t Count = 0;
    std::size_t NextReplaced = 0; // into Ini.Replaced()
    bool GuessShown = false;
};

} // namespace

bool IsUndefinedCharacter(const platform::TCodePage& page, std::string_view text, std::size_t at,
                          std::size_t& length) {
    std::size_t next = at;
    const char32_t character = page.Decode(text, next);
    length = next - at;
    if (static_cast<unsigned char>(text[at]) < 0x80) return false;
    // U+FFFD is a character of UTF-8 itself (EF BF BD), and a rejected byte there is one byte.
    if (character == 0xFFFD) return page.Kind() != platform::TCodePage::kUtf8 || length == 1;
    if (page.Kind() == platform::TCodePage::kUtf8) return false;
    return (character >= 0x80 && character <= 0x9F) || (character >= 0xE000 && character <= 0xF8FF);
}

std::size_t FindHiddenData(const TIni& ini, const TFindingOptions& options, TFindingTarget& target) {
    return TFinder(ini, options, target).Run();
}
