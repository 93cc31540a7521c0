// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/XlsxExport.h"

#include "db/FOLIODB.h"
#include "platform/RunOnThreads.h"
#include "platform/ThreadCount.h"
#include "report/DeflateBlocks.h"
#include "report/ExportRecords.h"
#include "report/SlotIndex.h"
#include "report/TOutputFile.h"
#include "report/XlsxParts.h"
#include "report/XlsxText.h"
#include "report/ZipWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr std::uint64_t RowsPerSheet = 1048576; // the header's and the records'
constexpr std::uint64_t RecordsPerSheet = RowsPerSheet - 1;
// The records of a block, deflated on its own: some 0.8 MB of XML.
constexpr std::uint64_t RecordsPerBlock = 2048;
constexpr const char* Header[XlsxColumns] = {"artist", "title", "disc",    "single", "live",
                                             "track",  "name",  "section", "note"};
enum EColumn : std::size_t { kArtist, kTitle, kDisc, kSingle, kLive, kTrack, kName, kSection, kNote };
// Column widths in widths of a digit: room for the header and its filter
// button at least, and no wider than a long title needs.
constexpr std::size_t FilterButton = 3;
constexpr std::size_t WidestColumn = 60;
// zlib's fastest level: the sheets' XML is most of the export's work, and
// the slower levels cost many times its time for a file a sixth smaller.
constexpr int Level = 1;

// At most what a row's XML takes beside its texts' escaped bytes (the row
// and nine cells with their references, types and values), what a sheet's
// XML takes beside its rows, and how many bytes the escapes make of one.
constexpr std::uint64_t RowXmlBound = 1024;
constexpr std::uint64_t SheetXmlBound = 8192;
constexpr std::uint64_t EscapedByteBound = 7; // a control character: _xHHHH_

// A block: records of one sheet, in order.
struct TBlock {
    std::size_t Sheet = 0;
    std::uint64_t First = 0;   // its first record's index in the sheet
    std::uint64_t Records = 0; // how many
    bool FirstOfSheet = false;
    bool LastOfSheet = false;
};

// What the first walk finds in a block's records.
struct TBlockFigures {
    std::array<std::size_t, XlsxColumns> Widths{};
    std::uint64_t TextBytes = 0; // before their escapes
};

// The blocks of `records` records: each sheet's cut every RecordsPerBlock,
// so that the file does not depend on how the records are walked.
std::vector<TBlock> BlocksOf(std::uint64_t records) {
    std::vector<TBlock> blocks;
    const std::uint64_t sheets = records == 0 ? 1 : (records + RecordsPerSheet - 1) / RecordsPerSheet;
    for (std::uint64_t sheet = 0; sheet < sheets; ++sheet) {
        const std::uint64_t inSheet = std::min(RecordsPerSheet, records - sheet * RecordsPerSheet);
        for (std::uint64_t first = 0; first == 0 || first < inSheet; first += RecordsPerBlock) {
            TBlock block;
            block.Sheet = static_cast<std::size_t>(sheet);
            block.First = first;
            block.Records = std::min(RecordsPerBlock, inSheet - first);
            block.FirstOfSheet = first == 0;
            block.LastOfSheet = first + RecordsPerBlock >= inSheet;
            blocks.push_back(block);
        }
    }
    return blocks;
}

std::size_t Digits(std::int64_t number) {
    std::size_t digits = number < 0 ? 2 : 1;
    for (std::int64_t rest = number / 10; rest != 0; rest /= 10)
        ++digits;
    return digits;
}

void Seen(TBlockFigures& figures, std::size_t column, std::size_t columns) {
    const std::size_t width = (columns < WidestColumn ? columns : WidestColumn) + 1;
    if (width > figures.Widths[column]) figures.Widths[column] = width;
}

// Hands on the records from block `first` on, a block at a time: Open at
// each block's first record (or at Begin for a block without records),
// Close after its last.
class TBlockSink : public TRecordSink {
  public:
    TBlockSink(const std::vector<TBlock>& blocks, std::size_t first) : Blocks(blocks), Block(first) {}

    // The records were not the ones counted.
    bool Changed = false;

    void Begin() override {
        Left = Blocks[Block].Records;
        Open(Block);
    }
    void End() override {
        if (Left != 0) Changed = true;
        if (!Failed()) Close(Block);
    }
    void Track(std::size_t track, std::string_view name) override {
        if (Left == 0) {
            Close(Block);
            if (++Block == Blocks.size()) Changed = true;
            if (Failed()) return;
            Left = Blocks[Block].Records;
            Open(Block);
        }
        --Left;
        Record(track, name);
    }
    bool Failed() const override { return Changed || Stopped(); }

  protected:
    virtual void Open(std::size_t block) = 0;
    virtual void Close(std::size_t block) = 0;
    virtual void Record(std::size_t track, std::string_view name) = 0;
    virtual bool Stopped() const { return false; }

    const std::vector<TBlock>& Blocks;
    std::size_t Block;
    std::uint64_t Left = 0; // records of the block still to come
};

// The first walk: each block's column widths and texts' bytes.
class TBlockMeasure final : public TBlockSink {
  public:
    TBlockMeasure(const std::vector<TBlock>& blocks, std::size_t first, std::vector<TBlockFigures>& figures)
        : TBlockSink(blocks, first), Figures(figures) {}

    void Disc(const TDiscTexts& disc) override {
        Columns = {TextColumns(disc.Artist), TextColumns(disc.Title), Digits(disc.Disc),
                   TextColumns(disc.Section), TextColumns(disc.Note)};
        DiscBytes = disc.Artist.size() + disc.Title.size() + disc.Section.size() + disc.Note.size();
    }

  private:
    void Open(std::size_t) override {}
    void Close(std::size_t) override {}
    void Record(std::size_t track, std::string_view name) override {
        TBlockFigures& figures = Figures[Block];
        Seen(figures, kArtist, Columns[0]);
        Seen(figures, kTitle, Columns[1]);
        Seen(figures, kDisc, Columns[2]);
        Seen(figures, kSection, Columns[3]);
        Seen(figures, kNote, Columns[4]);
        if (track > 0) Seen(figures, kTrack, Digits(static_cast<std::int64_t>(track)));
        Seen(figures, kName, TextColumns(name));
        figures.TextBytes += DiscBytes + name.size();
    }

    std::vector<TBlockFigures>& Figures;
    std::array<std::size_t, 5> Columns{};
    std::uint64_t DiscBytes = 0;
};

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

// The whole workbook as the first walk found it.
struct TPlan {
    std::vector<TBlock> Blocks;
    std::vector<TXlsxSheet> Sheets;
    std::vector<bool> Zip64; // a sheet's XML may reach 4 GiB
};

// The second walk: each block's rows as XML (with its sheet's head before
// the first, its tail after the last). A cell is written as `<c r="` column
// row, then its "fragment", the rest of it, made once for a disc's cells and
// used again for each of its tracks.
class TBlockRows final : public TBlockSink {
  public:
    // Where a block's XML goes, asked for in block order.
    using TTarget = std::function<TByteBlock&(std::size_t block)>;
    using TStopped = std::function<bool()>;

    TBlockRows(const TPlan& plan, std::size_t first, TTarget target, TStopped stopped = {})
        : TBlockSink(plan.Blocks, first), Plan(plan), Target(std::move(target)),
          IsStopped(std::move(stopped)) {}

    void Disc(const TDiscTexts& disc) override {
        TextCell(disc.Artist, Cells[kArtist]);
        TextCell(disc.Title, Cells[kTitle]);
        NumberCell(disc.Disc, Cells[kDisc]);
        Cells[kSingle] = disc.Single ? True : False;
        Cells[kLive] = disc.Live ? True : False;
        TextCell(disc.Section, Cells[kSection]);
        TextCell(disc.Note, Cells[kNote]);
    }

  private:
    static constexpr std::string_view True = "\" t=\"b\"><v>1</v></c>";
    static constexpr std::string_view False = "\" t=\"b\"><v>0</v></c>";

    bool Stopped() const override { return IsStopped && IsStopped(); }

    void Open(std::size_t block) override {
        const TBlock& each = Blocks[block];
        Into = &Target(block);
        if (each.FirstOfSheet) {
            Into->Append(XlsxSheetHead(Plan.Sheets[each.Sheet], each.Sheet));
            std::array<std::string, XlsxColumns> header;
            for (std::size_t column = 0; column < XlsxColumns; ++column)
                TextCell(Header[column], header[column]);
            WriteRow(1, header);
        }
        Row = each.First + 2; // after the header, from 1
    }

    void Close(std::size_t block) override {
        const TBlock& each = Blocks[block];
        if (each.LastOfSheet) Into->Append(XlsxSheetTail(Plan.Sheets[each.Sheet]));
    }

    void Record(std::size_t track, std::string_view name) override {
        if (track > 0)
            NumberCell(static_cast<std::int64_t>(track), Cells[kTrack]);
        else
            Cells[kTrack].clear();
        TextCell(name, Cells[kName]);
        WriteRow(Row++, Cells);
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

    void WriteRow(std::uint64_t row, const std::array<std::string, XlsxColumns>& cells) {
        char number[24];
        const auto [numberEnd, error] = std::to_chars(number, number + sizeof number, row);
        const std::string_view digits(number, static_cast<std::size_t>(numberEnd - number));
        std::size_t size = 16 + digits.size();
        for (const std::string& cell : cells)
            size += 8 + digits.size() + cell.size();
        char* out = Into->Reserve(size);
        out = Put(out, "<row r=\"");
        out = Put(out, digits);
        out = Put(out, "\">");
        for (std::size_t column = 0; column < XlsxColumns; ++column) {
            if (cells[column].empty()) continue;
            out = Put(out, "<c r=\"");
            *out++ = static_cast<char>('A' + column);
            out = Put(out, digits);
            out = Put(out, cells[column]);
        }
        out = Put(out, "</row>");
        Into->Commit(out);
    }

    const TPlan& Plan;
    TTarget Target;
    TStopped IsStopped;
    TByteBlock* Into = nullptr;
    std::uint64_t Row = 0; // the next record's
    std::array<std::string, XlsxColumns> Cells;
    std::string CellText;
};

// The sheets from the blocks' figures.
void AddSheets(TPlan& plan, const std::vector<TBlockFigures>& figures) {
    std::vector<std::uint64_t> textBytes;
    for (std::size_t i = 0; i < plan.Blocks.size(); ++i) {
        const TBlock& block = plan.Blocks[i];
        if (block.FirstOfSheet) {
            TXlsxSheet sheet;
            for (std::size_t column = 0; column < XlsxColumns; ++column)
                sheet.Widths[column] = std::char_traits<char>::length(Header[column]) + FilterButton;
            plan.Sheets.push_back(sheet);
            textBytes.push_back(0);
        }
        TXlsxSheet& sheet = plan.Sheets.back();
        sheet.Rows += block.Records;
        for (std::size_t column = 0; column < XlsxColumns; ++column)
            sheet.Widths[column] = std::max(sheet.Widths[column], figures[i].Widths[column]);
        textBytes.back() += figures[i].TextBytes;
    }
    for (std::size_t i = 0; i < plan.Sheets.size(); ++i) {
        const std::uint64_t xml =
            SheetXmlBound + plan.Sheets[i].Rows * RowXmlBound + textBytes[i] * EscapedByteBound;
        // Deflate's stored blocks and the blocks' flushes add well under a 256th.
        plan.Zip64.push_back(xml + xml / 256 + 65536 >= 0xFFFFFFFF);
    }
}

class TRecordsChangedCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "tunefolio-xlsx"; }
    std::string message(int) const override { return "the records changed while the workbook was written"; }
};

std::error_code RecordsChanged() {
    static const TRecordsChangedCategory category;
    return std::error_code(1, category);
}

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

// The package: its small parts, then each sheet's blocks as the rounds
// deflate them.
class TWorkbookWriter {
  public:
    TWorkbookWriter(const TPlan& plan, TOutputFile& out)
        : Plan(plan), Out(out), Zip(out),
          Deflate(Level, static_cast<unsigned>(
                             std::min<std::size_t>(platform::DefaultThreads(), plan.Blocks.size()))) {
        if (Deflate.Failed()) Out.Fail(Deflate.Error);
    }

    TDeflateBlocks& Blocks() { return Deflate; }

    void Begin() {
        for (const auto& [name, xml] : XlsxPackageParts(Plan.Sheets, CreationTime())) {
            TDeflatedSizes sizes;
            const std::string deflated = DeflateWhole(xml, Level, sizes);
            Zip.Add(name, deflated, sizes);
        }
    }

    // Blocks `first` on, the round's first `count`, deflated: to the package.
    void Emit(std::size_t first, std::size_t count) {
        if (Deflate.Failed()) Out.Fail(Deflate.Error);
        for (std::size_t i = 0; i < count && !Out.Failed; ++i) {
            const TBlock& block = Plan.Blocks[first + i];
            if (block.FirstOfSheet) {
                Zip.Begin(XlsxSheetPartName(block.Sheet), Plan.Zip64[block.Sheet]);
                Sizes = {};
            }
            Deflate.AddTo(i, Sizes);
            Zip.Write(Deflate.Output(i));
            if (block.LastOfSheet) Zip.End(Sizes);
        }
    }

    void Finish() {
        if (!Out.Failed) Zip.Finish();
    }

    // How many blocks from `first` on a round takes.
    std::size_t RoundFrom(std::size_t first) const {
        return std::min(Deflate.RoundSize(), Plan.Blocks.size() - first);
    }

  private:
    const TPlan& Plan;
    TOutputFile& Out;
    TZipWriter Zip;
    TDeflateBlocks Deflate;
    TDeflatedSizes Sizes; // of the sheet being written
};

// A search's records can only be walked from the start: walked once for
// the figures and once for the rows, the rounds filled on this thread and
// deflated on all.
void WriteInOneWalk(const FOLIODB& catalogue, const TExportOptions& options, const TExportText& text,
                    TOutputFile& out) {
    std::uint64_t records = 0;
    options.Tracks([&records](const TArtist&, const TCD&, std::size_t) { ++records; });
    TPlan plan;
    plan.Blocks = BlocksOf(records);
    std::vector<TBlockFigures> figures(plan.Blocks.size());
    TBlockMeasure measure(plan.Blocks, 0, figures);
    WalkRecords(catalogue, options, text, measure);
    if (measure.Changed) {
        out.Fail(RecordsChanged());
        return;
    }
    AddSheets(plan, figures);

    TWorkbookWriter writer(plan, out);
    if (out.Failed) return;
    writer.Begin();
    std::size_t first = 0; // the round's first block
    const auto run = [&](std::size_t count) {
        writer.Blocks().Run(
            count, [&](std::size_t i, TByteBlock&) { return plan.Blocks[first + i].LastOfSheet; }, true);
        writer.Emit(first, count);
        first += count;
    };
    TBlockRows rows(
        plan, 0,
        [&](std::size_t block) -> TByteBlock& {
            if (block - first == writer.Blocks().RoundSize()) run(block - first);
            TByteBlock& input = writer.Blocks().Input(block - first);
            input.Clear();
            return input;
        },
        [&out] { return out.Failed; });
    WalkRecords(catalogue, options, text, rows);
    if (rows.Changed) out.Fail(RecordsChanged());
    if (out.Failed) return;
    run(plan.Blocks.size() - first);
    writer.Finish();
}

// The catalogue's or an artist's records, walked from any block's start:
// both walks on all cores, block by block.
void WriteInBlocks(const FOLIODB& catalogue, const TExportOptions& options, const TExportText& text,
                   TOutputFile& out) {
    const TSlotIndex index(catalogue, options.Artist);
    TPlan plan;
    plan.Blocks = BlocksOf(index.Slots());
    const auto blockOptions = [&](std::size_t block) {
        const TBlock& each = plan.Blocks[block];
        TExportOptions walked = options;
        walked.Tracks = [&index, first = each.Sheet * RecordsPerSheet + each.First,
                         count = each.Records](const TSlotSink& sink) { index.Walk(first, count, sink); };
        return walked;
    };
    std::vector<TBlockFigures> figures(plan.Blocks.size());
    platform::RunOnThreads(platform::DefaultThreads(), plan.Blocks.size(), [&](std::size_t block) {
        TBlockMeasure measure(plan.Blocks, block, figures);
        WalkRecords(catalogue, blockOptions(block), text, measure);
    });
    AddSheets(plan, figures);

    TWorkbookWriter writer(plan, out);
    if (out.Failed) return;
    writer.Begin();
    for (std::size_t first = 0; first < plan.Blocks.size() && !out.Failed;) {
        const std::size_t count = writer.RoundFrom(first);
        writer.Blocks().Run(count, [&](std::size_t i, TByteBlock& input) {
            TBlockRows rows(plan, first + i, [&input](std::size_t) -> TByteBlock& { return input; });
            WalkRecords(catalogue, blockOptions(first + i), text, rows);
            return plan.Blocks[first + i].LastOfSheet;
        });
        writer.Emit(first, count);
        first += count;
    }
    writer.Finish();
}

} // namespace

void WriteXlsxRecords(const FOLIODB& catalogue, const TExportOptions& options, TOutputFile& out) {
    if (out.Failed) return;
    const TExportText text = ExportTextOf(catalogue, options);
    if (options.Tracks)
        WriteInOneWalk(catalogue, options, text, out);
    else
        WriteInBlocks(catalogue, options, text, out);
}
