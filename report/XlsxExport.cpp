// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/XlsxExport.h"

#include "platform/ThreadCount.h"
#include "report/ExportRecords.h"
#include "report/ParallelDeflate.h"
#include "report/TOutputFile.h"
#include "report/XlsxParts.h"
#include "report/XlsxText.h"
#include "report/ZipWriter.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr std::uint64_t RowsPerSheet = 1048576; // the header's and the records'
constexpr const char* Header[XlsxColumns] = {"artist", "title", "disc",    "single", "live",
                                             "track",  "name",  "section", "note"};
enum EColumn : std::size_t { kArtist, kTitle, kDisc, kSingle, kLive, kTrack, kName, kSection, kNote };
// Column widths in widths of a digit: room for the header and its filter
// button at least, and no wider than a long title needs.
constexpr std::size_t FilterButton = 3;
constexpr std::size_t WidestColumn = 60;
// zlib's fastest level: the sheets' XML is most of the export's work, and
// the faster levels cost its time for a file a little smaller.
constexpr int Level = 1;

// At most what a row's XML takes beside its texts' escaped bytes (the row
// and nine cells with their references, types and values), what a sheet's
// XML takes beside its rows, and how many bytes the escapes make of one.
constexpr std::uint64_t RowXmlBound = 1024;
constexpr std::uint64_t SheetXmlBound = 8192;
constexpr std::uint64_t EscapedByteBound = 7; // a control character: _xHHHH_

std::size_t Digits(std::int64_t number) {
    std::size_t digits = number < 0 ? 2 : 1;
    for (std::int64_t rest = number / 10; rest != 0; rest /= 10)
        ++digits;
    return digits;
}

void Seen(TXlsxSheet& sheet, std::size_t column, std::size_t columns) {
    const std::size_t width = (columns < WidestColumn ? columns : WidestColumn) + 1;
    if (width > sheet.Widths[column]) sheet.Widths[column] = width;
}

TXlsxSheet HeaderOnly() {
    TXlsxSheet sheet;
    for (std::size_t column = 0; column < XlsxColumns; ++column)
        sheet.Widths[column] = std::char_traits<char>::length(Header[column]) + FilterButton;
    return sheet;
}

// The first walk: the sheets, their rows and column widths, and whether a
// sheet's XML may reach the 4 GiB that need the ZIP's 64-bit form.
class TSheetPlanner final : public TRecordSink {
  public:
    std::vector<TXlsxSheet> Sheets;
    std::vector<bool> Zip64;

    bool Failed() const override { return false; }
    void Begin() override { NewSheet(); }
    void End() override { Zip64.push_back(MayReach4GiB()); }

    void Disc(const TDiscTexts& disc) override {
        Columns = {TextColumns(disc.Artist), TextColumns(disc.Title), Digits(disc.Disc),
                   TextColumns(disc.Section), TextColumns(disc.Note)};
        DiscBytes = disc.Artist.size() + disc.Title.size() + disc.Section.size() + disc.Note.size();
    }

    void Track(std::size_t track, std::string_view name) override {
        if (Sheets.back().Rows == RowsPerSheet) {
            Zip64.push_back(MayReach4GiB());
            NewSheet();
        }
        TXlsxSheet& sheet = Sheets.back();
        ++sheet.Rows;
        Seen(sheet, kArtist, Columns[0]);
        Seen(sheet, kTitle, Columns[1]);
        Seen(sheet, kDisc, Columns[2]);
        Seen(sheet, kSection, Columns[3]);
        Seen(sheet, kNote, Columns[4]);
        if (track > 0) Seen(sheet, kTrack, Digits(static_cast<std::int64_t>(track)));
        Seen(sheet, kName, TextColumns(name));
        TextBytes += DiscBytes + name.size();
    }

  private:
    void NewSheet() {
        Sheets.push_back(HeaderOnly());
        TextBytes = 0;
    }

    bool MayReach4GiB() const {
        const std::uint64_t xml =
            SheetXmlBound + Sheets.back().Rows * RowXmlBound + TextBytes * EscapedByteBound;
        // Deflate's stored blocks and our flushes add well under a 256th.
        return xml + xml / 256 + 65536 >= 0xFFFFFFFF;
    }

    std::array<std::size_t, 5> Columns{};
    std::uint64_t DiscBytes = 0;
    std::uint64_t TextBytes = 0; // of the sheet's texts, before their escapes
};

class TRecordsChangedCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "tunefolio-xlsx"; }
    std::string message(int) const override { return "the records changed while the workbook was written"; }
};

std::error_code RecordsChanged() {
    static const TRecordsChangedCategory category;
    return std::error_code(1, category);
}

// The text as XML's character data.
void AppendXmlText(std::string_view text, std::string& out) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '&' && c != '<' && c != '>') continue;
        out.append(text.substr(plain, i - plain));
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;";
        plain = i + 1;
    }
    out.append(text.substr(plain));
}

char* Put(char* out, std::string_view bytes) {
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// The second walk: the package, each sheet streamed through the deflate.
// A cell is written as `<c r="` column row, then its "fragment", the rest of
// it, made once for a disc's cells and reused for each of its tracks.
class TXlsxWriter final : public TRecordSink {
  public:
    TXlsxWriter(const TSheetPlanner& plan, std::int64_t created, TOutputFile& out)
        : Plan(plan), Created(created), Out(out), Zip(out), Deflate(Level, platform::DefaultThreads()) {
        for (std::size_t column = 0; column < XlsxColumns; ++column) {
            TextCell(Header[column], HeaderCells[column]);
            HeaderRow[column] = &HeaderCells[column];
            Row[column] = &Cells[column];
        }
        if (Deflate.Failed()) Out.Fail(Deflate.Error);
    }

    bool Failed() const override { return Out.Failed; }

    void Begin() override {
        if (Failed()) return;
        for (const auto& [name, xml] : XlsxPackageParts(Plan.Sheets, Created)) {
            TDeflatedSizes sizes;
            const std::string deflated = DeflateWhole(xml, Level, sizes);
            Zip.Add(name, deflated, sizes);
        }
        BeginSheet();
    }

    void Disc(const TDiscTexts& disc) override {
        TextCell(disc.Artist, Cells[kArtist]);
        TextCell(disc.Title, Cells[kTitle]);
        NumberCell(disc.Disc, Cells[kDisc]);
        Cells[kSingle] = disc.Single ? True : False;
        Cells[kLive] = disc.Live ? True : False;
        TextCell(disc.Section, Cells[kSection]);
        TextCell(disc.Note, Cells[kNote]);
    }

    void Track(std::size_t track, std::string_view name) override {
        if (Failed()) return;
        if (Rows == Plan.Sheets[Sheet].Rows) {
            EndSheet();
            if (++Sheet == Plan.Sheets.size()) Out.Fail(RecordsChanged());
            if (Failed()) return;
            BeginSheet();
        }
        if (track > 0)
            NumberCell(static_cast<std::int64_t>(track), Cells[kTrack]);
        else
            Cells[kTrack].clear();
        TextCell(name, Cells[kName]);
        WriteRow(Row);
    }

    void End() override {
        if (Failed()) return;
        if (Sheet + 1 != Plan.Sheets.size() || Rows != Plan.Sheets[Sheet].Rows) {
            Out.Fail(RecordsChanged());
            return;
        }
        EndSheet();
        if (!Failed()) Zip.Finish();
    }

  private:
    static constexpr std::string_view True = "\" t=\"b\"><v>1</v></c>";
    static constexpr std::string_view False = "\" t=\"b\"><v>0</v></c>";

    void BeginSheet() {
        Zip.Begin(XlsxSheetPartName(Sheet), Plan.Zip64[Sheet]);
        Deflate.Begin([this](std::string_view deflated) { Zip.Write(deflated); });
        Deflate.Block().Append(XlsxSheetHead(Plan.Sheets[Sheet], Sheet));
        Rows = 0;
        WriteRow(HeaderRow);
    }

    void EndSheet() {
        Deflate.Block().Append(XlsxSheetTail(Plan.Sheets[Sheet]));
        const TDeflatedSizes sizes = Deflate.Finish();
        if (Deflate.Failed())
            Out.Fail(Deflate.Error);
        else
            Zip.End(sizes);
    }

    // The text's cell, or none for an empty text. XML keeps blanks at the
    // ends of a text only when told to.
    void TextCell(std::string_view text, std::string& fragment) {
        fragment.clear();
        if (text.empty()) return;
        CellText.clear();
        AppendCellText(text, CellText);
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
        fragment += blank(CellText.front()) || blank(CellText.back())
                        ? "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                        : "\" t=\"inlineStr\"><is><t>";
        AppendXmlText(CellText, fragment);
        fragment += "</t></is></c>";
    }

    static void NumberCell(std::int64_t number, std::string& fragment) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        fragment = "\"><v>";
        fragment.append(digits, end);
        fragment += "</v></c>";
    }

    void WriteRow(const std::array<const std::string*, XlsxColumns>& cells) {
        ++Rows;
        char number[24];
        const auto [numberEnd, error] = std::to_chars(number, number + sizeof number, Rows);
        const std::string_view row(number, static_cast<std::size_t>(numberEnd - number));
        std::size_t size = 16 + row.size();
        for (const std::string* cell : cells)
            size += 8 + row.size() + cell->size();
        TByteBlock& block = Deflate.Block();
        char* out = block.Reserve(size);
        out = Put(out, "<row r=\"");
        out = Put(out, row);
        out = Put(out, "\">");
        for (std::size_t column = 0; column < XlsxColumns; ++column) {
            if (cells[column]->empty()) continue;
            out = Put(out, "<c r=\"");
            *out++ = static_cast<char>('A' + column);
            out = Put(out, row);
            out = Put(out, *cells[column]);
        }
        out = Put(out, "</row>");
        block.Commit(out);
        if (block.Size() >= TParallelDeflate::BlockSize) {
            Deflate.Next();
            if (Deflate.Failed()) Out.Fail(Deflate.Error);
        }
    }

    const TSheetPlanner& Plan;
    std::int64_t Created;
    TOutputFile& Out;
    TZipWriter Zip;
    TParallelDeflate Deflate;
    std::size_t Sheet = 0;
    std::uint64_t Rows = 0; // of the sheet, written
    std::array<std::string, XlsxColumns> HeaderCells, Cells;
    std::array<const std::string*, XlsxColumns> HeaderRow{}, Row{};
    std::string CellText;
};

// The reproducible builds' convention: SOURCE_DATE_EPOCH is the creation
// time written, so that equal catalogues give equal files.
std::int64_t CreationTime() {
    constexpr long long Latest = 253402300799; // 9999-12-31 23:59:59, the last a W3C time writes
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        long long seconds = 0;
        const std::string_view text(epoch);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error == std::errc() && end == text.data() + text.size() && seconds > 0 && seconds <= Latest)
            return seconds;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

void WriteXlsxRecords(const FOLIODB& catalogue, const TExportOptions& options, TOutputFile& out) {
    if (out.Failed) return;
    const TExportText text = ExportTextOf(catalogue, options);
    TSheetPlanner plan;
    WalkRecords(catalogue, options, text, plan);
    TXlsxWriter writer(plan, CreationTime(), out);
    WalkRecords(catalogue, options, text, writer);
}
