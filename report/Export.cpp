// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/Export.h"

#include "report/ByteBlock.h"
#include "report/DiscObjects.h"
#include "report/ExportRecords.h"
#include "report/JsonString.h"
#include "report/TOutputFile.h"
#include "report/Utf8Text.h"
#include "report/XlsxExport.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace {

// The set of bytes a field form must treat specially, as a table: a search
// by find_first_of would call memchr on the set for every byte of the text.
using TByteSet = std::array<bool, 256>;
constexpr TByteSet ByteSet(std::string_view bytes) {
    TByteSet set{};
    for (const char c : bytes)
        set[static_cast<unsigned char>(c)] = true;
    return set;
}

std::size_t FindAny(std::string_view text, const TByteSet& set) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (set[static_cast<unsigned char>(text[i])]) return i;
    return std::string_view::npos;
}

template <typename TNumber> void AppendNumber(std::string& out, TNumber number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// A record is the disc's part before the track, the track's number and
// name, and the disc's part after them: the disc's parts are made once for
// all of its tracks. Written a block of records at a time (ExportRecords.h).
class TRecordWriter : public TBlockRecordSink {
  public:
    TRecordWriter() = default;
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;

    // What goes before the export's records, and after them (`empty`: there were none).
    virtual void Head(TOutputFile& out) = 0;
    virtual void Tail(TOutputFile&, bool /*empty*/) {}

    void Into(TByteBlock& block, bool first) override {
        Out = &block;
        First = first;
    }
    void Begin() override {}
    void End() override {}
    void Disc(const TDiscTexts& disc) override {
        Before.clear();
        After.clear();
        MakeDiscParts(disc);
    }
    void Track(std::size_t track, std::string_view name) override {
        Middle.clear();
        MakeTrackPart(track, name, Middle);
        const std::string_view parts[] = {Separator(), Before, Middle, After};
        std::size_t size = 0;
        for (const std::string_view part : parts)
            size += part.size();
        char* at = Out->Reserve(size);
        for (const std::string_view part : parts) {
            if (part.empty()) continue; // an empty view may hold no address at all
            std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
        Out->Commit(at);
    }

  protected:
    virtual void MakeDiscParts(const TDiscTexts& disc) = 0;
    virtual void MakeTrackPart(std::size_t track, std::string_view name, std::string& out) = 0;
    // What goes before a record: nothing, or the array's comma and line break.
    virtual std::string_view Separator() { return {}; }

    bool First = true; // the next record is the export's first
    std::string Before, After;

  private:
    TByteBlock* Out = nullptr;
    std::string Middle;
};

// Values separated by commas or tabs, a header line first.
class TSeparatedWriter : public TRecordWriter {
  public:
    TSeparatedWriter(char separator, std::string_view lineEnd) : Separator(separator), LineEnd(lineEnd) {}

    void Head(TOutputFile& out) override {
        const char* const names[] = {"artist", "title", "disc",    "single", "live",
                                     "track",  "name",  "section", "note"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (i > 0) out.Write(std::string_view(&Separator, 1));
            out.Write(names[i]);
        }
        out.Write(LineEnd);
    }

  protected:
    virtual void Field(std::string_view text, std::string& out) = 0;

  private:
    void MakeDiscParts(const TDiscTexts& disc) override {
        Field(disc.Artist, Before);
        Before += Separator;
        Field(disc.Title, Before);
        Before += Separator;
        AppendNumber(Before, disc.Disc);
        Before += Separator;
        Before += disc.Single ? '1' : '0';
        Before += Separator;
        Before += disc.Live ? '1' : '0';
        Before += Separator;
        After += Separator;
        Field(disc.Section, After);
        After += Separator;
        Field(disc.Note, After);
        After += LineEnd;
    }
    void MakeTrackPart(std::size_t track, std::string_view name, std::string& out) override {
        if (track > 0) AppendNumber(out, track);
        out += Separator;
        Field(name, out);
    }

    char Separator;
    std::string_view LineEnd;
};

class TCsvWriter final : public TSeparatedWriter {
  public:
    TCsvWriter() : TSeparatedWriter(',', "\r\n") {}

  private:
    // field := plain | '"' (char | '""')* '"'
    void Field(std::string_view text, std::string& out) override {
        static constexpr TByteSet Quoted = ByteSet(",\"\r\n");
        if (FindAny(text, Quoted) == std::string_view::npos) {
            out += text;
            return;
        }
        out += '"';
        for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
            out += text.substr(0, quote + 1);
            out += '"';
            text.remove_prefix(quote + 1);
        }
        out += text;
        out += '"';
    }
};

class TTsvWriter final : public TSeparatedWriter {
  public:
    // `page`: the code page of the texts when it is not UTF-8.
    explicit TTsvWriter(const platform::TCodePage* page)
        : TSeparatedWriter('\t', "\n"),
          Page(page != nullptr && page->Kind() == platform::TCodePage::kDoubleByte ? page : nullptr) {}

  private:
    static constexpr TByteSet Escaped = ByteSet("\t\r\n\\");

    static void Escape(char c, std::string& out) {
        out += '\\';
        out += c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : '\\';
    }

    void Field(std::string_view text, std::string& out) override {
        // In UTF-8 and in single-byte pages every byte below 0x80 is a
        // character; in a double-byte page a backslash may be a second byte.
        if (Page != nullptr && FindAny(text, Escaped) != std::string_view::npos) {
            for (std::size_t at = 0; at < text.size();) {
                std::size_t length = Page->CharLength(text, at);
                // A tab or line break after a lead byte is no second byte of
                // any page, and must never break the line.
                if (length == 2 && text[at + 1] != '\\' && Escaped[static_cast<unsigned char>(text[at + 1])])
                    length = 1;
                if (length == 1 && Escaped[static_cast<unsigned char>(text[at])])
                    Escape(text[at], out);
                else
                    out += text.substr(at, length);
                at += length;
            }
            return;
        }
        for (std::size_t special; (special = FindAny(text, Escaped)) != std::string_view::npos;) {
            out += text.substr(0, special);
            Escape(text[special], out);
            text.remove_prefix(special + 1);
        }
        out += text;
    }

    const platform::TCodePage* Page;
};

// JSON objects, one a line; in an array (json) or on their own (jsonl).
class TJsonWriter final : public TRecordWriter {
  public:
    explicit TJsonWriter(bool array) : Array(array) {}

    void Head(TOutputFile& out) override {
        if (Array) out.Write("[");
    }
    void Tail(TOutputFile& out, bool empty) override {
        if (Array) out.Write(empty ? "]\n" : "\n]\n");
    }

  private:
    std::string_view Separator() override {
        if (!Array) return {};
        const std::string_view separator = First ? "\n" : ",\n";
        First = false;
        return separator;
    }
    void MakeDiscParts(const TDiscTexts& disc) override {
        Before += "{\"artist\":";
        String(disc.Artist, Before);
        Before += ",\"title\":";
        String(disc.Title, Before);
        Before += ",\"disc\":";
        AppendNumber(Before, disc.Disc);
        Before += disc.Single ? ",\"single\":true" : ",\"single\":false";
        Before += disc.Live ? ",\"live\":true" : ",\"live\":false";
        Before += ",\"track\":";
        After += ",\"section\":";
        String(disc.Section, After);
        After += ",\"note\":";
        String(disc.Note, After);
        After += Array ? "}" : "}\n";
    }
    void MakeTrackPart(std::size_t track, std::string_view name, std::string& out) override {
        if (track == 0) {
            out += std::string_view("null,\"name\":null");
            return;
        }
        AppendNumber(out, track);
        out += std::string_view(",\"name\":");
        String(name, out);
    }
    void String(std::string_view text, std::string& out) { Json.Append(text, out); }

    bool Array;
    TJsonString Json;
};

constexpr TExportFormatEntry Formats[] = {
    {"csv", TExportFormat::Csv, false, false, false},
    {"tsv", TExportFormat::Tsv, false, false, false},
    {"json", TExportFormat::Json, true, false, false},
    {"jsonl", TExportFormat::Jsonl, true, false, false},
    {"xlsx", TExportFormat::Xlsx, true, false, true},
    {"discs-json", TExportFormat::DiscsJson, true, true, false},
    {"discs-jsonl", TExportFormat::DiscsJsonl, true, true, false},
};

// `page`: the code page of the texts when it is not UTF-8.
std::unique_ptr<TRecordWriter> WriterFor(TExportFormat format, const platform::TCodePage* page) {
    switch (format) {
    case TExportFormat::Tsv:
        return std::make_unique<TTsvWriter>(page);
    case TExportFormat::Json:
        return std::make_unique<TJsonWriter>(true);
    case TExportFormat::Jsonl:
        return std::make_unique<TJsonWriter>(false);
    case TExportFormat::Csv:
    case TExportFormat::DiscsJson:
    case TExportFormat::DiscsJsonl:
    case TExportFormat::Xlsx: // not a stream of bytes: see WriteRecords
        break;
    }
    return std::make_unique<TCsvWriter>();
}

// The sections of the discs the slots are of, for a per-disc format.
std::unordered_set<std::string_view> ChosenSections(const FOLIODB& catalogue, const TExportOptions& options) {
    std::unordered_set<std::string_view> sections;
    const TSlotSink add = [&sections](const TArtist&, const TCD& disc, std::size_t) {
        sections.insert(disc.Section());
    };
    if (options.Tracks)
        options.Tracks(add);
    else
        WalkCatalogue(catalogue, options, add);
    return sections;
}

void WriteRecords(const FOLIODB& catalogue, const TExportOptions& options, TOutputFile& out) {
    if (out.Failed) return;
    const platform::TCodePage& page = catalogue.CodePage();
    const TExportText text = ExportTextOf(catalogue, options);
    if (ExportFormatEntry(options.Format).PerDisc) {
        const bool chosen = options.Artist != nullptr || options.Tracks;
        const auto sections =
            chosen ? ChosenSections(catalogue, options) : std::unordered_set<std::string_view>();
        WriteDiscObjects(catalogue.FileText(), page, text, chosen ? &sections : nullptr,
                         options.Format == TExportFormat::DiscsJson, out);
        return;
    }
    if (options.Format == TExportFormat::Xlsx) {
        WriteXlsxRecords(catalogue, options, out);
        return;
    }
    if (options.ByteOrderMark &&
        (options.Format == TExportFormat::Csv || options.Format == TExportFormat::Tsv))
        out.Write("\xEF\xBB\xBF");
    const platform::TCodePage* const textPage = options.Text && options.TextInCodePage ? &page : nullptr;
    // The head and tail from a writer of their own; the records from one a
    // block, on all threads.
    const std::unique_ptr<TRecordWriter> writer = WriterFor(options.Format, textPage);
    writer->Head(out);
    const std::uint64_t records = WriteRecordBlocks(
        catalogue, options, text, [&] { return WriterFor(options.Format, textPage); }, out);
    writer->Tail(out, records == 0);
}

} // namespace

std::span<const TExportFormatEntry> ExportFormats() {
    return Formats;
}

const TExportFormatEntry& ExportFormatEntry(TExportFormat format) {
    for (const TExportFormatEntry& entry : Formats)
        if (entry.Format == format) return entry;
    return Formats[0];
}

std::optional<TExportFormat> ExportFormatNamed(std::string_view name) {
    for (const TExportFormatEntry& entry : Formats)
        if (entry.Name == name) return entry.Format;
    return std::nullopt;
}

std::string ExportFormatNames() {
    std::string names;
    for (std::size_t i = 0; i < std::size(Formats); ++i) {
        if (i > 0) names += i + 1 == std::size(Formats) ? " or " : ", ";
        names += Formats[i].Name;
    }
    return names;
}

bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, const std::string& fileName,
                 std::error_code& error) {
    TOutputFile out(fileName, catalogue.Source);
    WriteRecords(catalogue, options, out);
    const bool written = out.Finish();
    error = written ? std::error_code() : out.Error;
    return written;
}

bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, std::ostream& stream,
                 std::error_code& error) {
    TOutputFile out(stream);
    WriteRecords(catalogue, options, out);
    const bool written = out.Finish();
    error = written ? std::error_code() : out.Error;
    return written;
}

bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, std::ostream& stream) {
    std::error_code ignored;
    return WriteExport(catalogue, options, stream, ignored);
}
