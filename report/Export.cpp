// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/Export.h"

#include "report/ExportText.h"
#include "report/TOutputFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

namespace {

// One record, its texts already as the export gives them.
struct TRecord {
    std::string_view Artist, Title, Section, Note, Name;
    std::int32_t Disc = 0;
    bool Single = false;
    bool Live = false;
    std::size_t Track = 0; // from 1; 0 for the record of a disc without slots
};

template <typename TNumber> void WriteNumber(TOutputFile& out, TNumber number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

class TRecordWriter {
  public:
    explicit TRecordWriter(TOutputFile& out) : Out(out) {}
    virtual ~TRecordWriter() = default;
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;
    virtual void Begin() = 0;
    virtual void Write(const TRecord& record) = 0;
    virtual void End() = 0;

  protected:
    TOutputFile& Out;
};

// Values separated by commas or tabs, a header line first.
class TSeparatedWriter : public TRecordWriter {
  public:
    TSeparatedWriter(TOutputFile& out, char separator, std::string_view lineEnd)
        : TRecordWriter(out), Separator(1, separator), LineEnd(lineEnd) {}

    void Begin() override {
        const char* const names[] = {"artist", "title", "disc",    "single", "live",
                                     "track",  "name",  "section", "note"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (i > 0) Out.Write(Separator);
            Out.Write(names[i]);
        }
        Out.Write(LineEnd);
    }

    void Write(const TRecord& record) override {
        Field(record.Artist);
        Out.Write(Separator);
        Field(record.Title);
        Out.Write(Separator);
        WriteNumber(Out, record.Disc);
        Out.Write(Separator);
        Out.Write(record.Single ? "1" : "0");
        Out.Write(Separator);
        Out.Write(record.Live ? "1" : "0");
        Out.Write(Separator);
        if (record.Track > 0) WriteNumber(Out, record.Track);
        Out.Write(Separator);
        Field(record.Name);
        Out.Write(Separator);
        Field(record.Section);
        Out.Write(Separator);
        Field(record.Note);
        Out.Write(LineEnd);
    }

    void End() override {}

  protected:
    virtual void Field(std::string_view text) = 0;

  private:
    std::string Separator;
    std::string_view LineEnd;
};

class TCsvWriter final : public TSeparatedWriter {
  public:
    explicit TCsvWriter(TOutputFile& out) : TSeparatedWriter(out, ',', "\r\n") {}

  private:
    // field := plain | '"' (char | '""')* '"'
    void Field(std::string_view text) override {
        if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
            Out.Write(text);
            return;
        }
        Out.Write("\"");
        for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
            Out.Write(text.substr(0, quote + 1));
            Out.Write("\"");
            text.remove_prefix(quote + 1);
        }
        Out.Write(text);
        Out.Write("\"");
    }
};

class TTsvWriter final : public TSeparatedWriter {
  public:
    explicit TTsvWriter(TOutputFile& out) : TSeparatedWriter(out, '\t', "\n") {}

  private:
    void Field(std::string_view text) override {
        for (std::size_t special; (special = text.find_first_of("\t\r\n\\")) != std::string_view::npos;) {
            Out.Write(text.substr(0, special));
            switch (text[special]) {
            case '\t':
                Out.Write("\\t");
                break;
            case '\r':
                Out.Write("\\r");
                break;
            case '\n':
                Out.Write("\\n");
                break;
            default:
                Out.Write("\\\\");
                break;
            }
            text.remove_prefix(special + 1);
        }
        Out.Write(text);
    }
};

// Hands the JSON library's output to the file, in the library's own chunks.
class TJsonOutput final : public nlohmann::detail::output_adapter_protocol<char> {
  public:
    explicit TJsonOutput(TOutputFile& out) : Out(out) {}
    void write_character(char c) override { Out.Write(std::string_view(&c, 1)); }
    void write_characters(const char* s, std::size_t length) override {
        Out.Write(std::string_view(s, length));
    }

  private:
    TOutputFile& Out;
};

// JSON objects, one a line; in an array (json) or on their own (jsonl). The
// library escapes each text; one string value is reused for all of them, so
// that no record allocates.
class TJsonWriter final : public TRecordWriter {
  public:
    TJsonWriter(TOutputFile& out, bool array)
        : TRecordWriter(out), Array(array),
          Serializer(std::make_shared<TJsonOutput>(out), ' ', nlohmann::detail::error_handler_t::replace),
          Value(nlohmann::json::value_t::string) {}

    void Begin() override {
        if (Array) Out.Write("[");
    }

    void Write(const TRecord& record) override {
        if (Array) Out.Write(First ? "\n" : ",\n");
        First = false;
        Out.Write("{\"artist\":");
        String(record.Artist);
        Out.Write(",\"title\":");
        String(record.Title);
        Out.Write(",\"disc\":");
        WriteNumber(Out, record.Disc);
        Out.Write(record.Single ? ",\"single\":true" : ",\"single\":false");
        Out.Write(record.Live ? ",\"live\":true" : ",\"live\":false");
        if (record.Track > 0) {
            Out.Write(",\"track\":");
            WriteNumber(Out, record.Track);
            Out.Write(",\"name\":");
            String(record.Name);
        } else {
            Out.Write(",\"track\":null,\"name\":null");
        }
        Out.Write(",\"section\":");
        String(record.Section);
        Out.Write(",\"note\":");
        String(record.Note);
        Out.Write(Array ? "}" : "}\n");
    }

    void End() override {
        if (Array) Out.Write(First ? "]\n" : "\n]\n");
    }

  private:
    void String(std::string_view text) {
        Value.get_ref<std::string&>().assign(text);
        Serializer.dump(Value, false, false, 0);
    }

    bool Array;
    bool First = true;
    nlohmann::detail::serializer<nlohmann::json> Serializer;
    nlohmann::json Value;
};

std::unique_ptr<TRecordWriter> WriterFor(TExportFormat format, TOutputFile& out) {
    switch (format) {
    case TExportFormat::Tsv:
        return std::make_unique<TTsvWriter>(out);
    case TExportFormat::Json:
        return std::make_unique<TJsonWriter>(out, true);
    case TExportFormat::Jsonl:
        return std::make_unique<TJsonWriter>(out, false);
    case TExportFormat::Csv:
        break;
    }
    return std::make_unique<TCsvWriter>(out);
}

void WriteArtist(TRecordWriter& writer, const TArtist& artist, const TExportText& text, TOutputFile& out) {
    std::string artistText, title, section, note, name;
    text(artist.Name, artistText);
    TRecord record;
    record.Artist = artistText;
    for (const TCD& disc : artist.CDs) {
        if (out.Failed) return; // a full disk: no point in walking on
        title.clear();
        section.clear();
        note.clear();
        text(disc.Title, title);
        text(disc.Section, section);
        text(disc.Note, note);
        record.Title = title;
        record.Section = section;
        record.Note = note;
        record.Disc = disc.Disc;
        record.Single = disc.Single;
        record.Live = disc.Live;
        record.Track = 0;
        record.Name = {};
        if (disc.Tracks.size() == 0) writer.Write(record);
        for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
            name.clear();
            text(disc.Tracks[i], name);
            record.Track = i + 1;
            record.Name = name;
            writer.Write(record);
        }
    }
}

void WriteRecords(const FOLIODB& catalogue, const TExportOptions& options, TOutputFile& out) {
    if (out.Failed) return;
    const TExportText text = options.Text ? options.Text : TExportText(&AppendExportText);
    const std::unique_ptr<TRecordWriter> writer = WriterFor(options.Format, out);
    writer->Begin();
    if (options.Artist != nullptr) {
        WriteArtist(*writer, *options.Artist, text, out);
    } else {
        for (const TArtist& artist : catalogue.Artists)
            WriteArtist(*writer, artist, text, out);
    }
    writer->End();
}

} // namespace

std::optional<TExportFormat> ExportFormatNamed(std::string_view name) {
    if (name == "csv") return TExportFormat::Csv;
    if (name == "tsv") return TExportFormat::Tsv;
    if (name == "json") return TExportFormat::Json;
    if (name == "jsonl") return TExportFormat::Jsonl;
    return std::nullopt;
}

bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, const std::string& fileName,
                 std::error_code& error) {
    TOutputFile out(fileName, catalogue.Source);
    WriteRecords(catalogue, options, out);
    const bool written = out.Finish();
    error = written ? std::error_code() : out.Error;
    return written;
}

bool WriteExport(const FOLIODB& catalogue, const TExportOptions& options, std::ostream& stream) {
    TOutputFile out(stream);
    WriteRecords(catalogue, options, out);
    return out.Finish();
}
