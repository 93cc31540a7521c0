// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/DiscObjects.h"

#include "db/FOLIODB.h"
#include "db/IniInteger.h"
#include "db/IniScan.h"
#include "db/TSections.h"
#include "platform/ThreadCount.h"
#include "report/BlockRounds.h"
#include "report/JsonString.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The track number a key stands for as the loader reads it: decimal, no
// leading zero, below the disc's slots.
std::optional<std::size_t> TrackSlot(std::string_view key, std::size_t slots) {
    if (key.empty() || key.size() > 3 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    std::size_t value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value < slots ? std::optional<std::size_t>(value) : std::nullopt;
}

// A section as the scan found it: its lines are a run of the round's.
struct TSectionLines {
    std::string_view Name;
    bool Repeated = false; // an earlier section has this name
    std::size_t FirstLine = 0, Lines = 0;
};

// Makes sections' objects, a block of them at a time, on any of the threads.
class TDiscObjectFormat {
  public:
    TDiscObjectFormat(const platform::TCodePage& page, const TDiscText& convert, bool array)
        : Page(page), Convert(convert), Array(array) {}

    // The section's object at the end of `out`; `first`: the export's first.
    void Format(const TSectionLines& section, const std::vector<std::string_view>& lines, bool first,
                TByteBlock& out) {
        Name = section.Name;
        FileLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(section.FirstLine),
                         lines.begin() + static_cast<std::ptrdiff_t>(section.FirstLine + section.Lines));
        FindShownLines();

        Object.clear();
        Object += Array ? (first ? "\n" : ",\n") : "";
        Object += "{\"section\":";
        String(Name);
        Object += section.Repeated ? ",\"repeated\":true" : ",\"repeated\":false";
        const auto member = [this](const char* name, const std::optional<std::string_view>& value) {
            Object += name;
            if (value)
                String(*value);
            else
                Object += "null";
        };
        member(",\"artist\":", ShownValue("artist"));
        member(",\"title\":", ShownValue("title"));
        const auto numtracks = ShownValue("numtracks");
        member(",\"numtracks\":", numtracks);
        const auto count = numtracks ? ParseIniInteger(*numtracks) : std::nullopt;
        const auto slots =
            static_cast<std::size_t>(std::clamp<std::int32_t>(count.value_or(0), 0, MaxTracksPerDisc));
        Tracks.assign(slots, std::string_view());
        for (const auto& [key, line] : Shown)
            if (const auto slot = TrackSlot(key, slots)) Tracks[*slot] = line.substr(key.size() + 1);
        Object += ",\"tracks\":[";
        for (std::size_t slot = 0; slot < slots; ++slot) {
            Object += slot == 0 ? "{\"number\":" : ",{\"number\":";
            char digits[8];
            const auto end = std::to_chars(digits, digits + sizeof digits, slot + 1).ptr;
            Object.append(digits, static_cast<std::size_t>(end - digits));
            Object += ",\"name\":";
            String(Tracks[slot]);
            Object += '}';
        }
        Object += "],\"keys\":{";
        bool firstKey = true;
        KeyTexts.clear();
        Clashing.clear();
        for (const std::string_view line : FileLines) {
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos || !IsShown(line)) continue;
            const std::string_view key = line.substr(0, equals);
            if (key == "artist" || key == "title" || key == "numtracks" || TrackSlot(key, slots)) continue;
            // Two stored keys can read as one text (bytes the page leaves
            // undefined both show as U+FFFD); a JSON object holds a name once,
            // so the later line is kept whole with the hidden ones instead.
            Text.clear();
            Convert(key, Text);
            if (!KeyTexts.insert(Text).second) {
                Clashing.push_back(line.data());
                continue;
            }
            if (!firstKey) Object += ',';
            firstKey = false;
            Json.Append(Text, Object);
            Object += ':';
            String(line.substr(equals + 1));
        }
        Object += "},\"hidden\":[";
        bool firstHidden = true;
        for (const std::string_view line : FileLines) {
            const bool clashing = std::find(Clashing.begin(), Clashing.end(), line.data()) != Clashing.end();
            if (!clashing && line.find('=') != std::string_view::npos && IsShown(line)) continue;
            if (!firstHidden) Object += ',';
            firstHidden = false;
            String(line);
        }
        Object += Array ? "]}" : "]}\n";
        out.Append(Object);
    }

  private:
    // The line each key's lookup returns: the first, in the reader's sorted
    // and collapsed list, whose text before its first "=" is the key.
    void FindShownLines() {
        TSections sorted(Name);
        sorted.Lines = FileLines;
        sorted.Finish(Page);
        Shown.clear();
        for (const std::string_view line : sorted.Lines) {
            const std::size_t equals = line.find('=');
            if (equals != std::string_view::npos) Shown.emplace_back(line.substr(0, equals), line);
        }
        // By key, the first in list order kept for each.
        std::stable_sort(Shown.begin(), Shown.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Shown.erase(std::unique(Shown.begin(), Shown.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    Shown.end());
        ShownAt.clear();
        for (const auto& [key, line] : Shown)
            ShownAt.push_back(line.data());
        std::sort(ShownAt.begin(), ShownAt.end());
    }

    std::optional<std::string_view> ShownValue(std::string_view key) const {
        const auto at =
            std::lower_bound(Shown.begin(), Shown.end(), key,
                             [](const auto& entry, std::string_view k) { return entry.first < k; });
        if (at == Shown.end() || at->first != key) return std::nullopt;
        return at->second.substr(key.size() + 1);
    }

    // A line of the file is the one shown for its key when it is that very
    // line (a view of the same bytes), not merely an equal text.
    bool IsShown(std::string_view line) const {
        return std::binary_search(ShownAt.begin(), ShownAt.end(), line.data());
    }

    void String(std::string_view stored) {
        Text.clear();
        Convert(stored, Text);
        Json.Append(Text, Object);
    }

    const platform::TCodePage& Page;
    const TDiscText& Convert;
    bool Array;
    std::string_view Name;
    std::vector<std::string_view> FileLines;
    std::vector<std::pair<std::string_view, std::string_view>> Shown; // key, line; by key
    std::vector<const char*> ShownAt;
    std::vector<std::string_view> Tracks;
    std::unordered_set<std::string> KeyTexts;
    std::vector<const char*> Clashing;
    std::string Object, Text;
    TJsonString Json;
};

// Sections' objects a block of this many, some 400 KB.
constexpr std::size_t SectionsPerBlock = 512;

// The file's sections as the scan hands them on (in file order, on this
// thread: whether a name came before is known only so), written a round of
// blocks at a time, formatted on all threads.
class TDiscObjectWriter {
  public:
    TDiscObjectWriter(const platform::TCodePage& page, const TDiscText& convert,
                      const std::unordered_set<std::string_view>* only, bool array, TOutputFile& out)
        : Page(page), Convert(convert), Only(only), Array(array), Out(out),
          Rounds(platform::DefaultThreads(), out) {}

    void Begin() {
        if (Array) Out.Write("[");
    }
    // A section takes some hundreds of bytes; a set reserved for one per
    // 256 costs a few bytes of the file's size.
    void ExpectBytes(std::size_t bytes) { Seen.reserve(bytes / 256); }
    void End() {
        Close();
        if (!Failed) Flush();
        Rounds.Finish(); // the output is this thread's again
        if (Array) Out.Write(Written == 0 ? "]\n" : "\n]\n");
    }
    void Header(std::string_view name) {
        Close();
        Open = true;
        Section = {name, false, Lines.size(), 0};
    }
    void Line(std::string_view line) {
        if (Open) Lines.push_back(line);
    }

  private:
    // The section just read, to the round.
    void Close() {
        if (!Open) return;
        Open = false;
        Section.Repeated = !Seen.insert(Section.Name).second;
        Section.Lines = Lines.size() - Section.FirstLine;
        if (Failed || (Only != nullptr && !Only->contains(Section.Name))) {
            Lines.resize(Section.FirstLine);
            return;
        }
        Sections.push_back(Section);
        if (Sections.size() == Rounds.RoundSize() * SectionsPerBlock) Flush();
    }

    void Flush() {
        const std::size_t blocks = (Sections.size() + SectionsPerBlock - 1) / SectionsPerBlock;
        while (Formats.size() < blocks)
            Formats.push_back(std::make_unique<TDiscObjectFormat>(Page, Convert, Array));
        Failed = !Rounds.Run(blocks, [this](std::size_t i, TByteBlock& block) {
            const std::size_t end = std::min(Sections.size(), (i + 1) * SectionsPerBlock);
            for (std::size_t at = i * SectionsPerBlock; at < end; ++at)
                Formats[i]->Format(Sections[at], Lines, Written + at == 0, block);
        });
        Written += Sections.size();
        Sections.clear();
        Lines.clear();
    }

    const platform::TCodePage& Page;
    const TDiscText& Convert;
    const std::unordered_set<std::string_view>* Only;
    bool Array;
    TOutputFile& Out;
    TBlockRounds Rounds;
    bool Open = false;
    bool Failed = false;       // the output failed: the rest is not made
    std::uint64_t Written = 0; // sections handed to the rounds before this one
    TSectionLines Section;     // the one being read
    std::vector<TSectionLines> Sections;
    std::vector<std::string_view> Lines; // of the round's sections
    std::unordered_set<std::string_view> Seen;
    std::vector<std::unique_ptr<TDiscObjectFormat>> Formats; // one a block of the round
};

} // namespace

void WriteDiscObjects(std::string_view text, const platform::TCodePage& page, const TDiscText& convert,
                      const std::unordered_set<std::string_view>* only, bool array, TOutputFile& out) {
    TDiscObjectWriter writer(page, convert, only, array, out);
    // Room for the sections' names up front: growing the set to a million
    // names hashed each again many times over.
    writer.ExpectBytes(text.size());
    writer.Begin();
    ini_scan::Scan(
        text, false, [&](std::string_view name, std::size_t) { writer.Header(name); },
        [&](std::string_view line) { writer.Line(line); });
    writer.End();
}
