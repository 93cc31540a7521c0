// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The report writer over catalogues loaded from arbitrary file bytes, written
// to a file in a folder of its own. Each report must be written, leave
// nothing else in the folder, and read back as the report's own markup
// around the catalogue's text: no name, title or section can end an
// attribute value early, open a tag or start an entity.
#include "FuzzCheck.h"

#include "db/FOLIODB.h"
#include "report/HtmlCharset.h"
#include "report/Report.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The head, which names the code page for every page but 1252.
std::string Head(const platform::TCodePage& page) {
    const std::string_view charset = HtmlCharset(page.Number());
    std::string head = "<HTML>\r\n";
    if (!charset.empty())
        head +=
            "<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + std::string(charset) +
            "\"></HEAD>\r\n";
    return head + "<BODY bgcolor=\"#FFFFFF\">\r\n<FONT SIZE=\"2\" FACE=\"ARIAL\">\r\n<P>\r\n\r\n";
}
constexpr std::string_view Foot = "</FONT></BODY>\r\n</HTML>";
constexpr std::string_view Link = "<A HREF=\"#";
constexpr std::string_view Anchor = "<A NAME=\"";
constexpr std::string_view Tags[] = {"<HTML>",
                                     "</HTML>",
                                     "<BODY bgcolor=\"#FFFFFF\">",
                                     "</BODY>",
                                     "<FONT SIZE=\"2\" FACE=\"ARIAL\">",
                                     "</FONT>",
                                     "<P>",
                                     "<B>",
                                     "</B>",
                                     "<H4>",
                                     "</H4>",
                                     "<BR>",
                                     "</A>"};
constexpr std::string_view Entities[] = {"&amp;", "&lt;", "&gt;", "&quot;"};

struct TMarkup {
    std::size_t Links = 0;
    std::size_t Anchors = 0;
};

bool StartsWithOneOf(std::string_view text, std::size_t at, const auto& candidates, std::size_t& length) {
    for (const std::string_view candidate : candidates)
        if (text.substr(at, candidate.size()) == candidate) {
            length = candidate.size();
            return true;
        }
    return false;
}

// Text up to the next markup character; "&" only as one of the entities.
std::size_t SkipText(std::string_view doc, std::size_t at) {
    while (at < doc.size()) {
        const char c = doc[at];
        if (c == '<' || c == '>' || c == '"') return at;
        if (c == '\n') FUZZ_CHECK(at > 0 && doc[at - 1] == '\r');
        std::size_t length = 1;
        if (c == '&') FUZZ_CHECK(StartsWithOneOf(doc, at, Entities, length));
        at += length;
    }
    return at;
}

TMarkup CheckMarkup(std::string_view doc, const std::string& head) {
    FUZZ_CHECK(doc.starts_with(head) && doc.ends_with(Foot));
    TMarkup markup;
    std::size_t at = head.size();
    while ((at = SkipText(doc, at)) < doc.size()) {
        FUZZ_CHECK(doc[at] == '<'); // a stray ">" or quote is broken markup
        std::size_t length = 0;
        if (StartsWithOneOf(doc, at, Tags, length)) {
            at += length;
            continue;
        }
        const bool link = doc.substr(at).starts_with(Link);
        FUZZ_CHECK(link || doc.substr(at).starts_with(Anchor));
        ++(link ? markup.Links : markup.Anchors);
        at = SkipText(doc, at + (link ? Link : Anchor).size());
        FUZZ_CHECK(doc.substr(at, 2) == "\">"); // the value ends where the report ends it
        at += 2;
    }
    return markup;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The one folder this process writes its reports into, removed at the end.
class TReportFolder {
  public:
    TReportFolder() {
        std::string pattern = (fs::temp_directory_path() / "tunefolio-fuzz-report-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        Path = pattern;
    }
    ~TReportFolder() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    TReportFolder(const TReportFolder&) = delete;
    TReportFolder& operator=(const TReportFolder&) = delete;
    fs::path Path;
};

const fs::path& ReportFolder() {
    static const TReportFolder folder;
    return folder.Path;
}

std::string WrittenReport(bool written, const fs::path& file) {
    FUZZ_CHECK(written);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(ReportFolder())) {
        FUZZ_CHECK(entry.path() == file); // no temporary file left beside it
        ++files;
    }
    FUZZ_CHECK(files == 1);
    return ReadAll(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TSilentProgress silent;
    const FOLIODB db(silent, [&bytes] { return TIni::FromBytes(bytes); });
    const fs::path file = ReportFolder() / "report.html";

    std::size_t discs = 0;
    for (const TArtist& artist : db.Artists)
        discs += artist.CDs.size();
    const std::string head = Head(db.CodePage());
    const TMarkup all = CheckMarkup(WrittenReport(WriteReport(db, file.string()), file), head);
    FUZZ_CHECK(all.Links == db.Artists.size() + discs && all.Anchors == db.Artists.size() + discs);

    // A few artists alone, and a name no artist has: the head and the foot.
    for (std::size_t a = 0; a < db.Artists.size() && a < 8; ++a) {
        const TArtist& artist = db.Artists[a];
        const TMarkup one =
            CheckMarkup(WrittenReport(WriteArtistReport(db, artist.Name, file.string()), file), head);
        FUZZ_CHECK(one.Links == artist.CDs.size() && one.Anchors == artist.CDs.size());
    }
    FUZZ_CHECK(WrittenReport(WriteArtistReport(db, "\n", file.string()), file) == head + std::string(Foot));
    return 0;
}
