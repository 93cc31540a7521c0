// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/XlsxExport.h"

#include "db/FOLIODB.h"
#include "platform/MoveOverTarget.h"
#include "report/ExportRecords.h"
#include "report/TOutputFile.h"
#include "report/XlsxText.h"

#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr lxw_row_t RowsPerSheet = LXW_ROW_MAX; // the header's and the records'
constexpr lxw_col_t Columns = 9;
constexpr const char* Header[Columns] = {"artist", "title", "disc",    "single", "live",
                                         "track",  "name",  "section", "note"};
// Column widths in widths of a digit: room for the header and its filter
// button at least, and no wider than a long title needs.
constexpr double FilterButton = 3;
constexpr std::size_t WidestColumn = 60;

class TXlsxCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "xlsxwriter"; }
    std::string message(int code) const override { return lxw_strerror(static_cast<lxw_error>(code)); }
};

// The system's reason where the library failed on a file, else its own.
std::error_code XlsxError(lxw_error error) {
    if (errno != 0) return std::error_code(errno, std::generic_category());
    static const TXlsxCategory category;
    return std::error_code(static_cast<int>(error), category);
}

// The work file of a workbook for a stream: its own words, since the
// folder is none the user named.
class TWorkFileCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "tunefolio-work-file"; }
    std::string message(int code) const override {
        return "no work file for the workbook in the temporary folder: " +
               std::generic_category().message(code);
    }
};

std::error_code WorkFileError(std::error_code error) {
    static const TWorkFileCategory category;
    return std::error_code(error.value() != 0 ? error.value() : EIO, category);
}

std::error_code SystemError() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// A work file of our own, removed when done.
struct TWorkFile {
    std::string Path;
    ~TWorkFile() {
        if (!Path.empty()) std::remove(Path.c_str());
    }
};

class TXlsxWriter final : public TRecordSink {
  public:
    TXlsxWriter(const std::string& path, std::string workFolder, bool zip64, TOutputFile& out)
        : Out(out), Folder(std::move(workFolder)) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = Folder.data();
        options.use_zip64 = zip64 ? LXW_TRUE : LXW_FALSE;
        errno = 0;
        Workbook = workbook_new_opt(path.c_str(), &options);
        if (Workbook == nullptr) {
            Out.Fail(SystemError());
            return;
        }
        // The reproducible builds' convention: SOURCE_DATE_EPOCH is the
        // creation time written, so that equal catalogues give equal files.
        if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
            long long seconds = 0;
            const std::string_view text(epoch);
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error == std::errc() && end == text.data() + text.size() && seconds > 0) {
                lxw_doc_properties properties{};
                properties.created = static_cast<std::time_t>(seconds);
                workbook_set_properties(Workbook, &properties);
            }
        }
    }
    ~TXlsxWriter() override {
        if (Workbook != nullptr) lxw_workbook_free(Workbook); // after a failure: nothing more is written
    }
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    bool Failed() const override { return Out.Failed; }

    void Begin() override { NewSheet(); }

    void Disc(const TDiscTexts& disc) override {
        Texts = disc;
        Cell(disc.Artist, Artist, ArtistColumns);
        Cell(disc.Title, Title, TitleColumns);
        Cell(disc.Section, Section, SectionColumns);
        Cell(disc.Note, Note, NoteColumns);
    }

    void Track(std::size_t track, std::string_view name) override {
        if (Failed()) return;
        if (Row == RowsPerSheet) {
            EndSheet();
            NewSheet();
            if (Failed()) return;
        }
        std::size_t nameColumns = 0;
        Cell(name, Name, nameColumns);
        WriteText(0, Artist, ArtistColumns);
        WriteText(1, Title, TitleColumns);
        Check(worksheet_write_number(Sheet, Row, 2, Texts.Disc, nullptr));
        Check(worksheet_write_boolean(Sheet, Row, 3, Texts.Single, nullptr));
        Check(worksheet_write_boolean(Sheet, Row, 4, Texts.Live, nullptr));
        if (track > 0) {
            Check(worksheet_write_number(Sheet, Row, 5, static_cast<double>(track), nullptr));
            Seen(5, Digits(track));
        }
        WriteText(6, Name, nameColumns);
        WriteText(7, Section, SectionColumns);
        WriteText(8, Note, NoteColumns);
        Seen(2, Digits(Texts.Disc));
        ++Row;
        // The library's row file is written by the C library's streams; a
        // full disk shows there, not in the calls' results.
        if ((Row & 0xFFFF) == 0) CheckRowFile();
    }

    void End() override {
        if (Failed()) return;
        EndSheet();
        if (Failed()) return;
        errno = 0;
        const lxw_error closed = workbook_close(Workbook);
        Workbook = nullptr;
        if (closed != LXW_NO_ERROR) Out.Fail(XlsxError(closed));
    }

  private:
    void NewSheet() {
        if (Failed()) return;
        ++Sheets;
        const std::string name = Sheets == 1 ? std::string("Tracks") : "Tracks " + std::to_string(Sheets);
        errno = 0;
        Sheet = workbook_add_worksheet(Workbook, name.c_str());
        if (Sheet == nullptr) {
            Out.Fail(SystemError());
            return;
        }
        Row = 0;
        for (lxw_col_t column = 0; column < Columns; ++column) {
            Check(worksheet_write_string(Sheet, 0, column, Header[column], nullptr));
            Widths[column] =
                static_cast<double>(std::char_traits<char>::length(Header[column])) + FilterButton;
        }
        worksheet_freeze_panes(Sheet, 1, 0);
        Row = 1;
    }

    void EndSheet() {
        if (Failed()) return;
        Check(worksheet_autofilter(Sheet, 0, 0, Row - 1, Columns - 1));
        for (lxw_col_t column = 0; column < Columns; ++column)
            Check(worksheet_set_column(Sheet, column, column, Widths[column], nullptr));
        CheckRowFile();
    }

    // The text as a cell holds it, and how wide it shows.
    static void Cell(std::string_view text, std::string& cell, std::size_t& columns) {
        cell.clear();
        AppendCellText(text, cell);
        columns = TextColumns(text);
    }

    void WriteText(lxw_col_t column, const std::string& cell, std::size_t columns) {
        if (cell.empty()) return; // an empty cell: the library writes none for an empty string
        Check(worksheet_write_string(Sheet, Row, column, cell.c_str(), nullptr));
        Seen(column, columns);
    }

    static std::size_t Digits(std::int64_t number) {
        std::size_t digits = number < 0 ? 2 : 1;
        for (std::int64_t rest = number / 10; rest != 0; rest /= 10)
            ++digits;
        return digits;
    }

    void Seen(lxw_col_t column, std::size_t columns) {
        const double width = static_cast<double>(columns < WidestColumn ? columns : WidestColumn) + 1;
        if (width > Widths[column]) Widths[column] = width;
    }

    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR && !Failed()) {
            static const TXlsxCategory category;
            Out.Fail(std::error_code(static_cast<int>(error), category));
        }
    }

    void CheckRowFile() {
        if (Sheet == nullptr || Sheet->optimize_tmpfile == nullptr) return;
        errno = 0;
        if (std::fflush(Sheet->optimize_tmpfile) != 0 || std::ferror(Sheet->optimize_tmpfile))
            Out.Fail(SystemError());
    }

    TOutputFile& Out;
    std::string Folder;
    lxw_workbook* Workbook = nullptr;
    lxw_worksheet* Sheet = nullptr;
    int Sheets = 0;
    lxw_row_t Row = 0;
    std::array<double, Columns> Widths{};
    TDiscTexts Texts;
    std::string Artist, Title, Section, Note, Name;
    std::size_t ArtistColumns = 0, TitleColumns = 0, SectionColumns = 0, NoteColumns = 0;
};

std::size_t RecordCount(const FOLIODB& catalogue, const TExportOptions& options) {
    std::size_t records = 0;
    const TSlotSink count = [&records](const TArtist&, const TCD&, std::size_t) { ++records; };
    if (options.Tracks)
        options.Tracks(count);
    else
        WalkCatalogue(catalogue, options, count);
    return records;
}

// The bytes of a finished work file, to the output.
void CopyInto(const std::string& path, TOutputFile& out) {
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        out.Fail(SystemError());
        return;
    }
    std::array<char, 1 << 16> buffer;
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0;)
        out.Write(std::string_view(buffer.data(), read));
    if (std::ferror(file.get())) out.Fail(SystemError());
}

} // namespace

void WriteXlsxRecords(const FOLIODB& catalogue, const TExportOptions& options, TOutputFile& out) {
    // A sheet's XML beyond 4 GB needs the zip format's 64-bit form; a sheet
    // of fewer rows than this cannot reach that, however long its texts.
    const bool zip64 = RecordCount(catalogue, options) > 200000;
    std::string path = out.HandOver();
    TWorkFile work;
    if (out.Failed) return;
    if (path.empty()) {
        std::error_code error;
        const fs::path folder = fs::temp_directory_path(error);
        std::FILE* file =
            error ? nullptr
                  : platform::CreateFileBeside((folder / "tunefolio-export.xlsx").string(), work.Path, error);
        if (file == nullptr) {
            out.Fail(WorkFileError(error));
            return;
        }
        std::fclose(file);
        path = work.Path;
    }
    {
        TXlsxWriter writer(path, fs::path(path).parent_path().string(), zip64, out);
        WalkRecords(catalogue, options, ExportTextOf(catalogue, options), writer);
    }
    if (!work.Path.empty() && !out.Failed) CopyInto(work.Path, out);
}
