// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The INI reader and the catalogue over arbitrary file bytes. Beyond "no
// sanitizer report" it checks what the rest of the program relies on: the
// sorted, collapsed section lines; lookups that answer like the plain scans
// they stand for; a catalogue consistent with the reader it was built from;
// and queries and fills that find every disc and track again.
#include "CatalogueDump.h"
#include "FuzzCheck.h"
#include "ScratchFile.h"

#include "db/FOLIODB.h"
#include "db/SummaryTexts.h"
#include "platform/CodePage.h"
#include "platform/CodePageFromText.h"
#include "platform/CompareText.h"
#include "platform/TextPieces.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Plenty for the inputs libFuzzer makes; keeps the quadratic cross-checks
// below from dominating a run on a large seed.
constexpr std::size_t MaxChecked = 256;

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The first line, in list order, that is the key followed by "=".
const std::string_view* ScanForKey(const TSections& section, std::string_view key) {
    for (const std::string_view& line : section.Lines)
        if (line.size() > key.size() && line[key.size()] == '=' && line.substr(0, key.size()) == key)
            return &line;
    return nullptr;
}

void CheckKeyLookup(const TSections& section, std::string_view key) {
    const auto found = section.Find(key);
    const std::string_view* line = ScanForKey(section, key);
    FUZZ_CHECK(found.has_value() == (line != nullptr));
    if (line != nullptr) FUZZ_CHECK(*found == line->substr(key.size() + 1));
}

void CheckReader(const TIni& ini) {
    FUZZ_CHECK(ini.SectionCount() ==
               static_cast<std::int32_t>(std::min<std::size_t>(ini.Sections().size(), INT32_MAX)));
    std::size_t stored = 0;
    for (std::size_t i = 0; i < ini.Sections().size(); ++i) {
        const TSections& section = ini.Sections()[i];
        stored += section.Lines.size();
        FUZZ_CHECK(section.Name.empty() || !IsBlankOrControl(section.Name.back()));
        for (std::size_t l = 0; l < section.Lines.size(); ++l) {
            const std::string_view line = section.Lines[l];
            FUZZ_CHECK(!line.empty() && line.size() <= 255);
            FUZZ_CHECK(line.front() != '[' && line.front() != ';' && !IsBlankOrControl(line.back()));
            if (l > 0)
                FUZZ_CHECK(platform::CompareIgnoreCase(ini.CodePage(), section.Lines[l - 1], line) < 0);
        }
        if (i < MaxChecked) {
            // The section found by name is the first of that name.
            std::size_t first = 0;
            while (ini.Sections()[first].Name != section.Name)
                ++first;
            FUZZ_CHECK(ini.FindSection(section.Name) == &ini.Sections()[first]);
            // Every key a line holds (the text before each of its "="), and a
            // few that lines only begin with.
            for (std::size_t l = 0; l < section.Lines.size() && l < MaxChecked; ++l) {
                const std::string_view line = section.Lines[l];
                for (std::size_t p = line.find('='); p != std::string_view::npos; p = line.find('=', p + 1))
                    CheckKeyLookup(section, line.substr(0, p));
                CheckKeyLookup(section, line.substr(0, 1));
            }
            for (const char* key : {"artist", "title", "numtracks", "0", ""})
                CheckKeyLookup(section, key);
        }
    }
    FUZZ_CHECK(ini.LineCount() >= static_cast<std::int32_t>(std::min<std::size_t>(stored, INT32_MAX)));
    FUZZ_CHECK(ini.FindSection("\n") == nullptr); // no name holds a line break
}

// Checks what the loading window is told: a position that counts up to the
// maximum, frames 0 to 3.
class TCheckedProgress final : public TLoadProgress {
  public:
    int Maximum = -1;
    int Position = 0;
    void SetMaximum(int maximum) override {
        FUZZ_CHECK(maximum >= 0);
        Maximum = maximum;
    }
    void SetPosition(int position) override {
        FUZZ_CHECK(position == 0 || position == Position + 1);
        FUZZ_CHECK(position <= Maximum);
        Position = position;
    }
    void ShowFrame(int frame) override { FUZZ_CHECK(frame >= 0 && frame <= 3); }
    void SetText(std::string_view) override {}
};

void CheckCatalogue(const FOLIODB& db, const TIni& ini) {
    FUZZ_CHECK(db.ArtistCount == static_cast<std::int32_t>(db.Artists.size()));
    FUZZ_CHECK(db.DiscCount == ini.SectionCount());
    std::size_t discs = 0, tracks = 0, singles = 0;
    for (std::size_t a = 0; a < db.Artists.size(); ++a) {
        const TArtist& artist = db.Artists[a];
        if (a > 0) {
            const int order = platform::CompareIgnoreCase(db.CodePage(), db.Artists[a - 1].Name, artist.Name);
            FUZZ_CHECK(order <= 0);
            FUZZ_CHECK(db.Artists[a - 1].Name != artist.Name);
        }
        FUZZ_CHECK(!artist.CDs.empty());
        for (const TCD& cd : artist.CDs) {
            ++discs;
            if (cd.Single) ++singles;
            const TSections* section = ini.FindSection(cd.Section());
            FUZZ_CHECK(section != nullptr);
            FUZZ_CHECK(ReadString(section, "artist", {}) == artist.Name);
            FUZZ_CHECK(ReadString(section, "title", {}) == cd.Title());
            FUZZ_CHECK(ReadString(section, "note", {}) == cd.Note());
            FUZZ_CHECK(ReadInteger(section, "disc", 0) == cd.Disc);
            FUZZ_CHECK(ReadBool(section, "single", false) == cd.Single &&
                       ReadBool(section, "live", false) == cd.Live);
            const std::int32_t numtracks = ReadInteger(section, "numtracks", 0);
            const std::size_t expected =
                numtracks <= 0 ? 0 : static_cast<std::size_t>(std::min(numtracks, MaxTracksPerDisc));
            FUZZ_CHECK(cd.Tracks.size() == expected);
            for (std::size_t n = 0; n < cd.Tracks.size(); ++n) {
                if (!cd.Tracks[n].empty()) ++tracks;
                // The loader reads a section's keys in one pass of its own.
                if (n < MaxChecked) FUZZ_CHECK(ReadString(section, std::to_string(n), {}) == cd.Tracks[n]);
            }
        }
    }
    FUZZ_CHECK(discs == static_cast<std::size_t>(db.DiscCount));
    FUZZ_CHECK(tracks == static_cast<std::size_t>(db.TrackCount));
    FUZZ_CHECK(singles == static_cast<std::size_t>(db.SingleCount));
}

// The n of a disc or track: its place among equal texts of its artist, from 1.
int Occurrence(const std::vector<std::string_view>& seen, std::string_view text) {
    return 1 + static_cast<int>(std::count(seen.begin(), seen.end(), text));
}

void CheckQueries(const FOLIODB& db) {
    for (const TArtist& artist : db.Artists) {
        FUZZ_CHECK(db.FindArtist(artist.Name) == &artist);
        FUZZ_CHECK(db.ArtistDiscCount(artist.Name) == static_cast<int>(artist.CDs.size()));
        std::vector<std::string_view> titles, trackNames;
        int singles = 0, tracks = 0;
        for (const TCD& cd : artist.CDs) {
            if (cd.Single) ++singles;
            if (titles.size() < MaxChecked) {
                const int n = Occurrence(titles, cd.Title());
                titles.push_back(cd.Title());
                FUZZ_CHECK(db.DiscNote(artist.Name, cd.Title(), n) == cd.Note());
                FUZZ_CHECK(db.DiscIsSingle(artist.Name, cd.Title(), n) == cd.Single);
                FUZZ_CHECK(db.DiscIsLive(artist.Name, cd.Title(), n) == cd.Live);
                FUZZ_CHECK(db.DiscNumber(artist.Name, cd.Title(), n) == cd.Disc);
            }
            for (std::string_view track : cd.Tracks) {
                if (track.empty()) continue;
                ++tracks;
                if (trackNames.size() >= MaxChecked) continue;
                const int n = Occurrence(trackNames, track);
                trackNames.push_back(track);
                FUZZ_CHECK(db.TrackDiscTitle(artist.Name, track, n) == cd.Title());
            }
        }
        FUZZ_CHECK(db.ArtistSingleCount(artist.Name) == singles);
        FUZZ_CHECK(db.ArtistTrackCount(artist.Name) == tracks);
        // Past the last occurrence, and before the first, there is nothing.
        const std::string_view title = artist.CDs.front().Title();
        const int past = artist.CDs.size() <= MaxChecked ? Occurrence(titles, title) : 0;
        for (int n : {0, -1, past}) {
            FUZZ_CHECK(db.DiscNote(artist.Name, title, n).empty());
            FUZZ_CHECK(db.DiscNumber(artist.Name, title, n) == 0);
        }
        // Names survive the trip to the terminal's UTF-8 and back, unless
        // they hold a character the code page rejects.
        std::string back;
        const std::string utf8 = platform::AnsiToUtf8(db.CodePage(), artist.Name);
        if (utf8.find("\xEF\xBF\xBD") == std::string::npos)
            FUZZ_CHECK(platform::Utf8ToAnsi(db.CodePage(), utf8, back) && back == artist.Name);
    }
    FUZZ_CHECK(db.FindArtist("\n") == nullptr);
    FUZZ_CHECK(db.ArtistTrackCount("\n") == 0 && db.TrackDiscTitle("\n", "x", 1).empty());
}

// Checks the order of the tree's calls and that each track node names a
// non-empty track of the disc added last.
class TCheckedTree final : public TTreeTarget {
  public:
    std::size_t Artists = 0, Tracks = 0;
    void BeginUpdate() override {
        FUZZ_CHECK(!Updating);
        Updating = true;
    }
    void AddArtistNode(const TArtist&) override {
        FUZZ_CHECK(Updating);
        ++Artists;
        Disc = nullptr;
    }
    void AddDiscNode(const TCD& disc) override {
        FUZZ_CHECK(Updating && Artists > 0);
        Disc = &disc;
    }
    void AddTrackNode(const TCD& disc, std::size_t index) override {
        FUZZ_CHECK(Updating && Disc == &disc && index < disc.Tracks.size() && !disc.Tracks[index].empty());
        FUZZ_CHECK(TrackNodeText(index, disc.Tracks[index]).ends_with(disc.Tracks[index]));
        ++Tracks;
    }
    void EndUpdate() override {
        FUZZ_CHECK(Updating);
        Updating = false;
    }

  private:
    bool Updating = false;
    const TCD* Disc = nullptr;
};

class TCountedStrings final : public TStringsTarget {
  public:
    std::size_t Count = 0;
    void Add(std::string_view) override { ++Count; }
};

void CheckFills(const FOLIODB& db) {
    TCheckedTree tree;
    db.FillTree(tree);
    FUZZ_CHECK(tree.Artists == db.Artists.size() && tree.Tracks == static_cast<std::size_t>(db.TrackCount));

    TCountedStrings artists;
    FUZZ_CHECK(db.FillArtistList(artists) == db.ArtistCount && artists.Count == db.Artists.size());
    std::size_t tracks = 0;
    for (const TArtist& artist : db.Artists) {
        TCountedStrings list;
        db.FillTrackList(list, artist.Name);
        tracks += list.Count;
    }
    FUZZ_CHECK(tracks == static_cast<std::size_t>(db.TrackCount));
    FUZZ_CHECK(!DiscsText(db.DiscCount, db.SingleCount).empty() && !TracksText(db.TrackCount).empty() &&
               !ArtistsText(db.ArtistCount).empty());
}

// The page the text shows: one of the candidates, which are the ANSI pages
// each once, cheapest first, and none at all without a byte above 0x7F.
void CheckTextCodePage(std::string_view bytes) {
    const unsigned system = platform::TCodePage::Numbers[bytes.size() % 14];
    const platform::TTextCodePage found = platform::FindTextCodePage(bytes, system);
    const bool high =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!high) FUZZ_CHECK(!found.CodePage && found.Costs.empty());
    std::vector<unsigned> pages;
    for (std::size_t i = 0; i < found.Costs.size(); ++i) {
        const platform::TTextCodePageCost& cost = found.Costs[i];
        const platform::TCodePage* page = platform::TCodePage::Find(cost.CodePage);
        FUZZ_CHECK(page != nullptr && page->Kind() != platform::TCodePage::kUtf8);
        FUZZ_CHECK(std::find(pages.begin(), pages.end(), cost.CodePage) == pages.end());
        pages.push_back(cost.CodePage);
        if (i > 0) FUZZ_CHECK(found.Costs[i - 1].Cost <= cost.Cost);
    }
    if (found.CodePage)
        FUZZ_CHECK(std::find(pages.begin(), pages.end(), *found.CodePage) != pages.end() ||
                   *found.CodePage == system);
}

} // namespace

// The pieces found block by block are those of the plain reading, piece by
// piece, from every place the plain reading reaches; so is the first "=".
void CheckPieces(std::string_view bytes) {
    std::string_view rest = bytes;
    platform::TPieceReader reader(bytes);
    platform::TPiece plain, fast;
    for (;;) {
        FUZZ_CHECK(reader.Offset() == bytes.size() - rest.size());
        const bool more = platform::ReadPiece(rest, plain);
        FUZZ_CHECK(reader.Next(fast) == more);
        if (!more) break;
        FUZZ_CHECK(fast.Body.data() == plain.Body.data() && fast.Body.size() == plain.Body.size() &&
                   fast.LineBreak == plain.LineBreak);
        FUZZ_CHECK(reader.FindEquals(fast.Body) == fast.Body.find('='));
        const std::string_view trimmed = fast.Body.substr(0, fast.Body.size() * 2 / 3);
        FUZZ_CHECK(reader.FindEquals(trimmed) == trimmed.find('='));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckTextCodePage(bytes);
    CheckPieces(bytes);
    const TIni ini = TIni::FromBytes(bytes);
    CheckReader(ini);
    // The same bytes in a code page the input picks: the other pages' order.
    const unsigned page = platform::TCodePage::Numbers[size % platform::TCodePage::Numbers.size()];
    CheckReader(TIni::FromBytes(bytes, page));

    // The same bytes read from a file give the same sections and lines.
    static const TScratchFile scratch("tunefolio-fuzz-ini");
    const TIni file = TIni::FromPath(scratch.Holding(bytes));
    FUZZ_CHECK(file.Opened() && file.Sections().size() == ini.Sections().size() &&
               file.LineCount() == ini.LineCount());
    for (std::size_t i = 0; i < ini.Sections().size(); ++i)
        FUZZ_CHECK(file.Sections()[i].Name == ini.Sections()[i].Name &&
                   file.Sections()[i].Lines == ini.Sections()[i].Lines);

    // The catalogue outlives the reader it was built from, as in the program:
    // every view it holds must stay valid.
    TCheckedProgress progress;
    const FOLIODB db(progress, [&bytes] { return TIni::FromBytes(bytes); });
    FUZZ_CHECK(progress.Position == progress.Maximum);
    CheckCatalogue(db, ini);
    CheckQueries(db);
    CheckFills(db);

    // Read in chunks on several threads, the file gives the same catalogue as
    // on one; the cut follows from the input, so the fuzzer moves it about.
    TSilentProgress silent;
    const std::size_t chunk = 1 + (size > 0 ? data[0] % 64 : 0);
    const FOLIODB one(silent, [&bytes] { return TIni::FromBytes(bytes); }, {1, 0});
    const FOLIODB cut(silent, [&bytes] { return TIni::FromBytes(bytes); }, {3, chunk});
    FUZZ_CHECK(DumpCatalogue(cut) == DumpCatalogue(one) && DumpCatalogue(one) == DumpCatalogue(db));

    // Command-line arguments are converted to the database's code page.
    std::string stored;
    (void)platform::Utf8ToAnsi(db.CodePage(), bytes, stored);
    return 0;
}
