// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CodePageFromText.h"

#include "platform/CaseMapping.h"
#include "platform/RunOnThreads.h"
#include "platform/codepages/CodePageData.h"
#include "platform/codepages/LetterStatistics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {
namespace {

using codepages::TLanguageModel;

constexpr char32_t Rejected = 0xFFFD;
constexpr char16_t Blank = 0x20;
// What a letter no language of the page knows costs: about e^-18.
constexpr std::uint16_t FloorCost = 18 * codepages::CostsPerNat;
constexpr std::uint16_t StrangeJoinCost = 8 * codepages::CostsPerNat;
// 1252 is cheaper by this much a byte above 0x7F: the dictionaries the
// statistics come from hold the West's accented short words (Italian è, più)
// once each, though text uses them all the time. Other scripts read in 1252
// cost several times as much more.
constexpr std::int64_t WesternBias = 8;
// Real text costs at most about 10 nats a byte above 0x7F in its own page.
constexpr std::int64_t MaxCostPerHighByte = 20 * codepages::CostsPerNat;
// Fewer bytes above 0x7F than this show no page but 1252: a stray byte or
// two between ASCII letters reads as some letter in most pages.
constexpr std::size_t MinHighBytes = 3;
constexpr std::array<unsigned, 14> AnsiPages = {874,  1250, 1251, 1252, 1253, 1254, 1255,
                                                1256, 1257, 1258, 932,  936,  949,  950};

// A page's decoding straight from its tables: a TCodePage of each of the 14
// pages would build encoding and case tables that a run never needs.
class TPageReader {
  public:
    explicit TPageReader(unsigned number) : Id(number) {
        for (const codepages::TSingleByteData* data :
             {&codepages::Cp874, &codepages::Cp1250, &codepages::Cp1251, &codepages::Cp1252,
              &codepages::Cp1253, &codepages::Cp1254, &codepages::Cp1255, &codepages::Cp1256,
              &codepages::Cp1257, &codepages::Cp1258})
            if (data->Number == number) Single = data->Decode;
        for (const codepages::TDoubleByteData* data :
             {&codepages::Cp932, &codepages::Cp936, &codepages::Cp949, &codepages::Cp950})
            if (data->Number == number) {
                Single = data->Single;
                LeadRows = data->LeadRows;
                Rows = data->Rows;
            }
    }

    unsigned Number() const { return Id; }
    bool IsSingleByte() const { return LeadRows == nullptr; }

    // As TCodePage::Decode.
    char32_t Decode(std::string_view text, std::size_t& at) const {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (LeadRows == nullptr || byte < 0x80 || LeadRows[byte] == 0) {
            ++at;
            return byte < 0x80 ? byte : Single[byte];
        }
        if (at + 1 >= text.size()) {
            ++at;
            return Rejected;
        }
        const auto trail = static_cast<unsigned char>(text[at + 1]);
        at += 2;
        return Rows[LeadRows[byte] - 1][trail];
    }

  private:
    unsigned Id;
    const char16_t* Single = nullptr;
    const std::uint8_t* LeadRows = nullptr;
    const char16_t (*Rows)[256] = nullptr;
};

bool HasHighByte(std::string_view text) {
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if ((word & 0x8080808080808080u) != 0) return true;
    }
    for (; at < text.size(); ++at)
        if (static_cast<unsigned char>(text[at]) >= 0x80) return true;
    return false;
}

constexpr std::size_t LineCap = 512;

// A long line up to its last byte below 0x40 within LineCap: that byte is a
// character alone in every page, so the cut splits none.
std::string_view CutLine(std::string_view line) {
    if (line.size() <= LineCap) return line;
    for (std::size_t at = LineCap; at > 0; --at)
        if (static_cast<unsigned char>(line[at]) < 0x40) return line.substr(0, at);
    return {};
}

std::vector<std::string_view> Sample(std::string_view bytes) {
    std::vector<std::string_view> lines;
    const std::size_t size = bytes.size();
    for (std::size_t slice = 0; slice < SampleSlices; ++slice) {
        std::size_t at = size / SampleSlices * slice;
        const std::size_t next = slice + 1 == SampleSlices ? size : size / SampleSlices * (slice + 1);
        if (slice > 0 && at > 0) {
            // The line under way belongs to the slice before.
            const void* end = std::memchr(bytes.data() + at - 1, '\n', size - at + 1);
            if (end == nullptr) break;
            at = static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data()) + 1;
        }
        const std::size_t limit = std::min(next, at + SliceScan);
        std::size_t taken = 0;
        while (at < limit && taken < SliceBytes) {
            const void* found = std::memchr(bytes.data() + at, '\n', size - at);
            const std::size_t end =
                found == nullptr ? size
                                 : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
            const std::string_view line = CutLine(bytes.substr(at, end - at));
            if (HasHighByte(line)) {
                lines.push_back(line);
                taken += line.size();
            }
            at = end + 1;
        }
    }
    return lines;
}

// What the statistics count: ASCII letters lower-cased, the other ASCII
// characters the blank, everything else lower-cased.
char32_t Token(char32_t character) {
    if (character < 0x80) {
        if (character >= 'A' && character <= 'Z') return character + 0x20;
        if (character >= 'a' && character <= 'z') return character;
        return Blank;
    }
    return WindowsLower(character);
}

// One language's costs laid out for its page: letters by index, the last
// index for a letter the language does not know.
class TLanguageCosts {
  public:
    explicit TLanguageCosts(const TLanguageModel& model) : Model(model), Unknown(model.LetterCount) {}

    std::size_t IndexOf(char32_t token) const {
        if (token > 0xFFFF) return Unknown;
        const auto* end = Model.Letters + Model.LetterCount;
        const auto* hit = std::lower_bound(Model.Letters, end, token,
                                           [](const auto& letter, char32_t t) { return letter.Letter < t; });
        return hit != end && hit->Letter == token ? static_cast<std::size_t>(hit - Model.Letters) : Unknown;
    }

    // `fromBlank`: the letter before is the blank, which a language may lack
    // (Chinese and Japanese put none between words).
    std::uint16_t Cost(std::size_t from, std::size_t to, bool fromBlank) const {
        if (to == Unknown) return FloorCost;
        const std::uint16_t letter = Model.Letters[to].Cost;
        // After a letter of another script (an ASCII letter next to Cyrillic):
        // a join the language's own text hardly ever makes.
        if (from == Unknown) return fromBlank ? letter : static_cast<std::uint16_t>(letter + StrangeJoinCost);
        const std::uint32_t key =
            static_cast<std::uint32_t>(Model.Letters[from].Letter) << 16 | Model.Letters[to].Letter;
        const auto* end = Model.Pairs + Model.PairCount;
        const auto* hit = std::lower_bound(Model.Pairs, end, key,
                                           [](const auto& pair, std::uint32_t k) { return pair.Pair < k; });
        if (hit != end && hit->Pair == key) return hit->Cost;
        return static_cast<std::uint16_t>(Model.Letters[from].Backoff + letter);
    }

    const TLanguageModel& Model;
    const std::size_t Unknown;
};

// A single-byte page's language as tables by byte: the cost of every pair
// of bytes is one look-up.
struct TByteCosts {
    const TLanguageModel* Model = nullptr;
    std::array<std::uint16_t, 256> Index{};
    std::size_t Width = 0;
    std::vector<std::uint16_t> Costs; // Width * Width

    // `tokens`: what each byte of the page is to the statistics (Token).
    TByteCosts(const TLanguageModel& model, const std::array<char32_t, 256>& tokens) : Model(&model) {
        const TLanguageCosts costs(model);
        const std::size_t unknown = costs.Unknown;
        Width = unknown + 1;
        for (unsigned b = 0; b < 256; ++b)
            Index[b] = static_cast<std::uint16_t>(tokens[b] == Rejected ? unknown : costs.IndexOf(tokens[b]));
        // Every join by the letters' own costs, then the pairs over them: no
        // search a join, as the viewer waits for this once a run.
        Costs.resize(Width * Width);
        for (std::size_t from = 0; from < Width; ++from)
            for (std::size_t to = 0; to < Width; ++to) {
                if (to == unknown) {
                    Costs[from * Width + to] = FloorCost;
                    continue;
                }
                const std::uint16_t letter = model.Letters[to].Cost;
                Costs[from * Width + to] = static_cast<std::uint16_t>(
                    from == unknown ? letter + StrangeJoinCost : model.Letters[from].Backoff + letter);
            }
        // Pairs and letters are both sorted: one walk through each.
        std::size_t from = 0;
        std::size_t to = 0;
        char16_t group = 0;
        for (std::size_t i = 0; i < model.PairCount; ++i) {
            const auto first = static_cast<char16_t>(model.Pairs[i].Pair >> 16);
            const auto second = static_cast<char16_t>(model.Pairs[i].Pair & 0xFFFF);
            if (i == 0 || first != group) {
                group = first;
                to = 0;
                while (from < unknown && model.Letters[from].Letter < first)
                    ++from;
            }
            while (to < unknown && model.Letters[to].Letter < second)
                ++to;
            if (from < unknown && to < unknown && model.Letters[from].Letter == first &&
                model.Letters[to].Letter == second)
                Costs[from * Width + to] = model.Pairs[i].Cost;
        }
    }

    // A line's cost from its joins (TJoins).
    std::int64_t Score(const std::uint16_t* join, const std::uint16_t* end) const {
        std::int64_t total = 0;
        for (; join != end; ++join)
            total += Costs[std::size_t{Index[*join >> 8]} * Width + Index[*join & 0xFF]];
        return total;
    }
};

// What a single-byte page's costs count of the sample, taken from it once
// for every page and language: per line the pairs of neighbouring bytes of
// which one is above 0x7F, its ends counting as blanks. A line's cost is
// the sum of its joins' costs, and the lines are mostly ASCII, so this is a
// small part of the bytes to go through for each of some thirty languages.
struct TJoins {
    std::vector<std::uint16_t> Pairs; // first byte << 8 | second
    std::vector<std::size_t> LineEnd; // per line, where its joins end in Pairs
    std::array<bool, 256> Present{};  // the bytes that the sample holds

    explicit TJoins(const std::vector<std::string_view>& lines) {
        LineEnd.reserve(lines.size());
        for (const std::string_view line : lines) {
            unsigned previous = ' ';
            for (const char c : line) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte >= 0x80 || previous >= 0x80)
                    Pairs.push_back(static_cast<std::uint16_t>(previous << 8 | byte));
                Present[byte] = true;
                previous = byte;
            }
            if (previous >= 0x80) Pairs.push_back(static_cast<std::uint16_t>(previous << 8 | ' '));
            LineEnd.push_back(Pairs.size());
        }
    }

    // Whether a page that rejects these bytes (above 0x7F only) reads every line.
    bool AllDefined(const std::array<bool, 256>& rejected) const {
        for (unsigned b = 0x80; b < 256; ++b)
            if (Present[b] && rejected[b]) return false;
        return true;
    }
};

// A double-byte page's language: letters found through a table by character.
struct TWideCosts {
    TLanguageCosts Costs;
    std::vector<std::uint16_t> Index; // by UTF-16 unit

    explicit TWideCosts(const TLanguageModel& model)
        : Costs(model), Index(0x10000, static_cast<std::uint16_t>(Costs.Unknown)) {
        for (std::size_t i = 0; i < model.LetterCount; ++i)
            Index[model.Letters[i].Letter] = static_cast<std::uint16_t>(i);
    }

    std::size_t IndexOf(char32_t token) const { return token > 0xFFFF ? Costs.Unknown : Index[token]; }

    std::int64_t Score(const TPageReader& page, std::string_view line) const {
        std::int64_t total = 0;
        const std::size_t blank = IndexOf(Blank);
        std::size_t previous = blank;
        bool previousHigh = false;
        for (std::size_t at = 0; at < line.size();) {
            const bool high = static_cast<unsigned char>(line[at]) >= 0x80;
            const std::size_t index = IndexOf(Token(page.Decode(line, at)));
            if (high || previousHigh) total += Costs.Cost(previous, index, previous == blank);
            previous = index;
            previousHigh = high;
        }
        if (previousHigh) total += Costs.Cost(previous, blank, false);
        return total;
    }
};

// The bytes a single-byte page rejects.
template <typename TPage> std::array<bool, 256> RejectedBytesOf(const TPage& page) {
    std::array<bool, 256> rejected{};
    for (unsigned b = 0x80; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        std::size_t at = 0;
        rejected[b] = page.Decode(std::string_view(&byte, 1), at) == Rejected;
    }
    return rejected;
}

template <typename TPage>
bool AllDefined(const TPage& page, bool singleByte, const std::array<bool, 256>& rejected,
                std::string_view bytes) {
    if (singleByte) {
        for (const char c : bytes)
            if (rejected[static_cast<unsigned char>(c)]) return false;
        return true;
    }
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        if (page.Decode(bytes, at) == Rejected) return false;
    }
    return true;
}

// A page's languages, laid out when a file first has it among its candidates.
struct TPageModels {
    std::unique_ptr<TPageReader> Page;
    std::array<bool, 256> RejectedBytes{};
    std::vector<TByteCosts> Bytes;
    std::vector<TWideCosts> Wide;
    std::once_flag Built;

    void Build() {
        std::call_once(Built, [this] {
            std::array<char32_t, 256> tokens{};
            for (unsigned b = 0; b < 256; ++b) {
                const char byte = static_cast<char>(b);
                std::size_t at = 0;
                const char32_t character = Page->Decode(std::string_view(&byte, 1), at);
                tokens[b] = character == Rejected ? Rejected : Token(character);
            }
            for (std::size_t i = 0; i < codepages::LanguageModelCount; ++i) {
                const TLanguageModel& model = codepages::LanguageModels[i];
                if (model.CodePage != Page->Number()) continue;
                if (Page->IsSingleByte())
                    Bytes.emplace_back(model, tokens);
                else
                    Wide.emplace_back(model);
            }
        });
    }
};

// The 14 pages' readers and the bytes they reject, made once.
std::vector<TPageModels>& Models() {
    static std::vector<TPageModels> models = [] {
        std::vector<TPageModels> all(AnsiPages.size());
        for (std::size_t i = 0; i < AnsiPages.size(); ++i) {
            all[i].Page = std::make_unique<TPageReader>(AnsiPages[i]);
            all[i].RejectedBytes = RejectedBytesOf(*all[i].Page);
        }
        return all;
    }();
    return models;
}

bool ReadsAlike(const TPageReader& one, const TPageReader& other,
                const std::vector<std::string_view>& lines) {
    for (const std::string_view line : lines) {
        std::size_t a = 0;
        std::size_t b = 0;
        while (a < line.size() && b < line.size()) {
            if (a != b || one.Decode(line, a) != other.Decode(line, b)) return false;
        }
        if (a != b) return false;
    }
    return true;
}

} // namespace

bool IsEveryCharacterDefined(const TCodePage& page, std::string_view bytes) {
    return AllDefined(page, page.Kind() == TCodePage::kSingleByte, RejectedBytesOf(page), bytes);
}

TTextCodePage FindTextCodePage(std::string_view bytes, unsigned systemPage, unsigned threads) {
    TTextCodePage result;
    const std::vector<std::string_view> lines = Sample(bytes);
    result.SampleLines = lines.size();
    if (lines.empty()) return result;
    std::size_t highBytes = 0;
    for (const std::string_view line : lines)
        for (const char c : line)
            highBytes += static_cast<unsigned char>(c) >= 0x80;
    std::vector<TPageModels>& models = Models(); // made here, before the threads read it
    const TJoins joins(lines);
    std::vector<std::optional<TTextCodePageCost>> costs(models.size());
    RunOnThreads(threads, models.size(), [&](std::size_t m) {
        TPageModels& entry = models[m];
        if (entry.Page->IsSingleByte()) {
            if (!joins.AllDefined(entry.RejectedBytes)) return;
        } else {
            for (const std::string_view line : lines)
                if (!AllDefined(*entry.Page, false, entry.RejectedBytes, line)) return;
        }
        entry.Build();
        // Each line in the page's language it reads most like: a Western
        // owner's shelf holds German, French and Norwegian names side by side.
        TTextCodePageCost cost;
        cost.CodePage = entry.Page->Number();
        const std::size_t languages = entry.Bytes.size() + entry.Wide.size();
        if (languages == 0) return;
        std::vector<std::int64_t> byLanguage(languages, 0);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::uint16_t* const first = joins.Pairs.data() + (l == 0 ? 0 : joins.LineEnd[l - 1]);
            const std::uint16_t* const last = joins.Pairs.data() + joins.LineEnd[l];
            std::int64_t least = 0;
            for (std::size_t i = 0; i < languages; ++i) {
                const std::int64_t score =
                    i < entry.Bytes.size() ? entry.Bytes[i].Score(first, last)
                                           : entry.Wide[i - entry.Bytes.size()].Score(*entry.Page, lines[l]);
                byLanguage[i] += score;
                if (i == 0 || score < least) least = score;
            }
            cost.Cost += least;
        }
        const auto most = std::min_element(byLanguage.begin(), byLanguage.end()) - byLanguage.begin();
        cost.Language =
            static_cast<std::size_t>(most) < entry.Bytes.size()
                ? entry.Bytes[static_cast<std::size_t>(most)].Model->Language
                : entry.Wide[static_cast<std::size_t>(most) - entry.Bytes.size()].Costs.Model.Language;
        if (cost.CodePage == 1252) cost.Cost -= WesternBias * static_cast<std::int64_t>(highBytes);
        costs[m] = cost;
    });
    // In the pages' order, as one thread would have found them.
    for (const auto& cost : costs)
        if (cost) result.Costs.push_back(*cost);
    if (result.Costs.empty()) return result;
    std::stable_sort(result.Costs.begin(), result.Costs.end(),
                     [](const auto& a, const auto& b) { return a.Cost < b.Cost; });
    const TTextCodePageCost& cheapest = result.Costs.front();
    // Junk in every page (a stray byte or two between ASCII letters) shows none.
    if (cheapest.Cost > MaxCostPerHighByte * static_cast<std::int64_t>(highBytes)) return result;
    const auto readerOf = [](unsigned number) -> const TPageReader& {
        for (const TPageModels& entry : Models())
            if (entry.Page->Number() == number) return *entry.Page;
        return *Models().front().Page;
    };
    const TPageReader* best = &readerOf(cheapest.CodePage);
    const auto isCandidate = [&](unsigned number) {
        return std::any_of(result.Costs.begin(), result.Costs.end(),
                           [&](const auto& c) { return c.CodePage == number; });
    };
    if (best->Number() != 1252 && isCandidate(1252) && ReadsAlike(*best, readerOf(1252), lines)) {
        result.CodePage = 1252;
        return result;
    }
    bool close1252 = false;
    bool closeSystem = false;
    std::size_t close = 0;
    for (const TTextCodePageCost& c : result.Costs) {
        if (c.Cost - cheapest.Cost > Margin) break;
        ++close;
        close1252 = close1252 || c.CodePage == 1252;
        closeSystem = closeSystem || c.CodePage == systemPage;
    }
    if (close == 1)
        result.CodePage = cheapest.CodePage;
    else if (close1252)
        result.CodePage = 1252;
    else if (closeSystem)
        result.CodePage = systemPage;
    if (highBytes < MinHighBytes && result.CodePage != 1252u) result.CodePage.reset();
    return result;
}

} // namespace platform
