// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The search engine: an arbitrary expression over arbitrary subjects, and the
// catalogue's search over discs made of those subjects.
//
// Input: the expression, then one subject per line ("\n"). Every answer is
// compared with a second evaluator kept here, written the plain way from the
// language's rules: recursive descent with the tail rule as recursion, terms
// found by walking the subject's characters from the front. The two share
// only the code page's lower-casing and the engine's nesting limit. The engine's term matcher is checked in
// each of its ways of working: its table or the trie it walks when a table is too large, lower-casing the
// subject byte by byte or given it lower-cased.
#include "FuzzCheck.h"
#include "ScratchFile.h"
#include "search/SearchTracks.h"

#include "cli/Cli.h"

#include "db/FOLIODB.h"
#include "platform/CharLower.h"
#include "search/TSearchEngine.h"
#include "search/TSubjectTester.h"
#include "search/TTermMatcher.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

class TReference {
  public:
    TReference(std::string_view expression, const platform::TCodePage& page)
        : Page(page), Expression(platform::AnsiLowerCase(page, expression)) {}

    // The value for `subject`; `valid` is cleared on a syntax error.
    bool Evaluate(std::string_view subject, bool& valid) {
        Subject = platform::AnsiLowerCase(Page, subject);
        Rest = Expression;
        Error = false;
        Depth = 0;
        Next();
        bool value = true;
        if (Kind != tokEnd) value = ExpressionRule();
        valid = !Error;
        return !Error && value;
    }

  private:
    void Next() {
        Kind = tokEnd;
        Text.clear();
        std::size_t blanks = 0;
        while (blanks < Rest.size() && static_cast<unsigned char>(Rest[blanks]) <= 32)
            ++blanks;
        Rest.erase(0, blanks);
        if (Rest.empty()) return;
        const char first = Rest[0];
        const std::string operators = "()!&|";
        if (const std::size_t op = operators.find(first); op != std::string::npos) {
            const TTokenKind kinds[] = {tokOpen, tokClose, tokNot, tokAnd, tokOr};
            Kind = kinds[op];
            Rest.erase(0, 1);
            return;
        }
        if (first == '"') {
            Rest.erase(0, 1);
            if (Rest.empty()) return;
            Kind = tokTerm;
            const std::size_t close = Rest.find('"');
            Text = Rest.substr(0, close);
            Rest.erase(0, close == std::string::npos ? Rest.size() : close + 1);
            return;
        }
        Kind = tokTerm;
        // A word ends at an operator or a space that is a character of its own.
        std::size_t end = Page.CharLength(Rest, 0);
        while (end < Rest.size() && std::string_view("()!&| ").find(Rest[end]) == std::string_view::npos)
            end += Page.CharLength(Rest, end);
        Text = Rest.substr(0, end);
        Rest.erase(0, Text.size());
    }
    bool Fail() {
        Error = true;
        Rest.clear();
        Text.clear();
        Kind = tokEnd;
        return false;
    }
    void Expect(TTokenKind kind) {
        if (Kind == kind)
            Next();
        else
            Fail();
    }
    // A term stands at a character start: walk the characters from the front.
    bool Occurs() const {
        if (Text.empty()) return true;
        for (std::size_t at = 0; at < Subject.size(); at += Page.CharLength(Subject, at))
            if (Subject.compare(at, Text.size(), Text) == 0) return true;
        return false;
    }
    bool Term() {
        if (Kind != tokTerm) return Fail();
        const bool found = Occurs();
        Next();
        return found;
    }
    bool Factor() {
        if (Kind == tokTerm) return Term();
        if (Kind != tokOpen || Depth == TSearchEngine::MaxDepth) return Fail();
        ++Depth;
        Expect(tokOpen);
        const bool value = ExpressionRule();
        Expect(tokClose);
        --Depth;
        return value;
    }
    bool Unary() {
        if (Kind == tokNot) {
            Expect(tokNot);
            return !Factor();
        }
        if (Kind == tokTerm || Kind == tokOpen) return Factor();
        return Fail();
    }
    bool ExpressionRule() { return Tail(Unary()); }
    bool Tail(bool value) {
        if (Kind == tokOr || Kind == tokAnd) {
            const bool isOr = Kind == tokOr;
            Expect(Kind);
            const bool operand = Unary();
            return Tail(isOr ? (value || operand) : (value && operand));
        }
        if (Kind == tokTerm || Kind == tokOpen || Kind == tokNot) {
            const bool operand = Unary();
            return Tail(value && operand);
        }
        return value;
    }

    const platform::TCodePage& Page;
    std::string Expression, Subject, Rest, Text;
    TTokenKind Kind = tokEnd;
    bool Error = false;
    int Depth = 0;
};

bool ThroughTheCommandLine(std::string_view input) {
    return std::hash<std::string_view>{}(input) % 8 == 0;
}

class TCountedResults final : public TSearchTarget {
  public:
    std::vector<TSearchResult> Results;
    void AddResult(const TSearchResult& result) override { Results.push_back(result); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view expression = input.substr(0, lineEnd);
    std::vector<std::string_view> subjects{std::string_view{}, expression};
    if (lineEnd != std::string_view::npos) {
        std::string_view rest = input.substr(lineEnd + 1);
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
            subjects.push_back(rest.substr(0, end));
        subjects.push_back(rest);
    }

    // A code page the input picks, the same for the engine, its reference,
    // the catalogue and the command line.
    const unsigned number = platform::TCodePage::Numbers[size % platform::TCodePage::Numbers.size()];
    const platform::TCodePage& page = *platform::TCodePage::Find(number);
    TSearchEngine engine(expression, page);
    TReference reference(expression, page);
    const bool valid = engine.IsValid();
    // The same form over the matcher's other way of working, the walked trie.
    // Single-byte pages also fold as they match, which the others cannot.
    const TTermMatcher walked(engine.Form().Patterns(), nullptr, 0);
    TSubjectTester walkedTester(engine.Form(), walked, &engine.CharacterStarts());
    const TTermMatcher::TByteMap* const folding = TSearchEngine::ByteLowering(page);
    const TTermMatcher walkedFolding(engine.Form().Patterns(), folding, 0);
    TSubjectTester walkedFoldingTester(engine.Form(), walkedFolding, &engine.CharacterStarts());
    TSearchEngine lowerFirst(expression, page, nullptr);
    for (const std::string_view subject : subjects) {
        bool referenceValid = false;
        const bool expected = reference.Evaluate(subject, referenceValid);
        FUZZ_CHECK(referenceValid == valid);
        FUZZ_CHECK(engine.Evaluate(subject) == expected);
        FUZZ_CHECK(lowerFirst.Evaluate(subject) == expected);
        if (!valid) continue;
        FUZZ_CHECK(walkedTester.Test(platform::AnsiLowerCase(page, subject)) == expected);
        if (folding != nullptr) FUZZ_CHECK(walkedFoldingTester.Test(subject) == expected);
    }
    FUZZ_CHECK(engine.IsValid() == valid);

    // The same subjects as the tracks of one disc of an artist "a" titled
    // "t": the search finds a track exactly when "a t track" satisfies the
    // expression, and reports each in order.
    std::string file = "[d]\nartist=a\ntitle=t\nnumtracks=" + std::to_string(subjects.size()) + "\n";
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        // A subject that the reader would not keep as it is (a NUL, a line
        // longer than a piece, blanks at its end) becomes an empty track.
        std::string_view track = subjects[i];
        if (track.find('\0') != std::string_view::npos || track.size() > 200 ||
            (!track.empty() && static_cast<unsigned char>(track.back()) <= 32))
            track = {};
        file += std::to_string(i) + "=" + std::string(track) + "\n";
    }
    TSilentProgress silent;
    const FOLIODB db(silent, [&file, number] { return TIni::FromBytes(file, number); });
    TCountedResults found;
    const std::int64_t count = SearchTracks(db, expression, found);
    if (!valid) {
        FUZZ_CHECK(count == -1 && found.Results.empty());
        if (!ThroughTheCommandLine(input)) return 0;
        std::ostringstream out, err;
        static const TScratchFile scratch("tunefolio-fuzz-search-bad");
        FUZZ_CHECK(RunCli({"--raw", "--codepage", std::to_string(number), "--db", scratch.Holding(file),
                           "search", "--", std::string(expression)},
                          out, err) == 1);
        FUZZ_CHECK(err.str() == "Error: could not parse search string\n" && out.str().empty());
        return 0;
    }
    FUZZ_CHECK(count == static_cast<std::int64_t>(found.Results.size()));
    const TCD& disc = db.Artists.at(0).CDs.at(0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
        bool ignored = false;
        if (!reference.Evaluate("a t " + std::string(disc.Tracks[i]), ignored)) continue;
        FUZZ_CHECK(next < found.Results.size() && found.Results[next].Track == i);
        FUZZ_CHECK(SearchResultLine(found.Results[next]) == "a: t: " + std::string(disc.Tracks[i]));
        ++next;
    }
    FUZZ_CHECK(next == found.Results.size());

    // tunefolio-cli over the same database in a file: with --raw the
    // expression goes in as bytes and finds the same; converted from UTF-8 it
    // is searched or refused. A file and a whole run cost ten times the rest,
    // so only for one input in eight (the same ones every time).
    if (!ThroughTheCommandLine(input)) return 0;
    static const TScratchFile scratch("tunefolio-fuzz-search");
    const std::string& path = scratch.Holding(file);
    for (const bool raw : {true, false}) {
        std::vector<std::string> args{"--codepage", std::to_string(number), "--db", path, "search",
                                      "--",         std::string(expression)};
        if (raw) args.insert(args.begin(), "--raw");
        std::ostringstream out, err;
        const int status = RunCli(args, out, err);
        if (raw) {
            FUZZ_CHECK(status == 0 && err.str() == "Found: " + std::to_string(count) + "\n");
            const std::string printed = out.str();
            FUZZ_CHECK(std::count(printed.begin(), printed.end(), '\n') == count);
        } else {
            // Searched, or refused as not UTF-8 (a usage error).
            FUZZ_CHECK(status == 0 || status == 1 || status == 2);
        }
    }
    return 0;
}
