// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The all-artists report of a hostile little catalogue as a real browser
// reads it: every name shows as text and every link finds its anchor.
#include "platform/CodePage.h"
#include "report/Report.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::CatalogueOf;
using testing_support::ReadFile;
using testing_support::TTempDir;

#ifndef _WIN32
// The browser on PATH (Debian's is /usr/bin/chromium), or empty.
std::string FindChromium() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (folder.empty()) continue;
        const std::string candidate = std::string(folder) + "/chromium";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

struct TAnchor {
    bool HasHref = false, HasName = false;
    std::string Href, Name, Text;
};

// What the test needs of a DOM dump: the tags, the <a> elements and the text.
struct TDom {
    std::set<std::string> Tags;
    std::vector<TAnchor> Anchors;
    std::string Text;
};

// The few references a serialised DOM holds; anything else stays as it is
// and shows up in the comparisons.
std::string Decode(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> References[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\xC2\xA0"}};
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [reference, character] : References) {
            if (text.substr(i, reference.size()) == reference) {
                plain += character;
                i += reference.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) plain += text[i++];
    }
    return plain;
}

// Serialised markup quotes every attribute value with double quotes and
// escapes "<" in text, so a plain scan finds the tags.
TDom ReadDump(std::string_view dump) {
    TDom dom;
    std::size_t open = SIZE_MAX;
    std::size_t i = 0;
    const auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    while (i < dump.size()) {
        if (dump[i] != '<') {
            const std::size_t end = std::min(dump.find('<', i), dump.size());
            const std::string text = Decode(dump.substr(i, end - i));
            dom.Text += text;
            if (open != SIZE_MAX) dom.Anchors[open].Text += text;
            i = end;
            continue;
        }
        ++i;
        const bool closing = i < dump.size() && dump[i] == '/';
        if (closing) ++i;
        std::string tag;
        while (i < dump.size() && isNameChar(dump[i]))
            tag += dump[i++];
        dom.Tags.insert(tag);
        TAnchor anchor;
        while (i < dump.size() && dump[i] != '>') {
            if (!isNameChar(dump[i])) {
                ++i;
                continue;
            }
            std::string attribute;
            while (i < dump.size() && isNameChar(dump[i]))
                attribute += dump[i++];
            std::string value;
            if (dump.substr(i, 2) == "=\"") {
                const std::size_t end = std::min(dump.find('"', i + 2), dump.size());
                value = Decode(dump.substr(i + 2, end - i - 2));
                i = end + 1;
            }
            if (attribute == "href") anchor.HasHref = true, anchor.Href = value;
            if (attribute == "name") anchor.HasName = true, anchor.Name = value;
        }
        ++i;
        if (tag == "a" && !closing) {
            dom.Anchors.push_back(anchor);
            open = dom.Anchors.size() - 1;
        } else if (tag == "a") {
            open = SIZE_MAX;
        }
    }
    return dom;
}

bool HasAnchor(const TDom& dom, bool byName, const std::string& value, const std::string& text) {
    for (const TAnchor& a : dom.Anchors)
        if ((byName ? a.HasName && a.Name == value : a.HasHref && a.Href == value) && a.Text == text)
            return true;
    return false;
}

// Writes the catalogue's report, has the browser read it, and checks that
// every name shows as the Unicode text the viewer shows for it and that
// every link finds its anchor.
void CheckInBrowser(const std::string& chromium, const FOLIODB& catalogue,
                    const std::set<std::string>& tags) {
    TTempDir dir;
    const fs::path report = dir.Path() / "hostile report.html";
    ASSERT_TRUE(WriteReport(catalogue, report.string()));

    // Paths of the test's own making: no quote inside them.
    std::string command =
        "timeout 120 " + chromium +
        " --headless --disable-gpu --no-first-run --disable-background-networking --disable-sync"
        " '--user-data-dir=" +
        (dir.Path() / "profile").string() + "'";
    if (::geteuid() == 0) command += " --no-sandbox";
    command += " --dump-dom 'file://" + report.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string dump;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        dump.append(chunk, got);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " gave " << status;
    ASSERT_NE(dump.find("<body"), std::string::npos) << dump;

    const TDom dom = ReadDump(dump);
    EXPECT_EQ(dump.find("\xEF\xBF\xBD"), std::string::npos) << "bytes the browser could not decode";
    EXPECT_EQ(dom.Tags.count("script"), 0u);
    EXPECT_EQ(dom.Tags, tags);

    const auto utf8 = [&](std::string_view stored) {
        return platform::AnsiToUtf8(catalogue.CodePage(), stored);
    };
    std::size_t discs = 0;
    for (const TArtist& artist : catalogue.Artists) {
        const std::string name = utf8(artist.Name);
        EXPECT_TRUE(HasAnchor(dom, false, "#" + name, name)) << name;
        EXPECT_TRUE(HasAnchor(dom, true, name, name)) << name;
        for (const TCD& disc : artist.CDs) {
            ++discs;
            const std::string section = utf8(disc.Section()), title = utf8(disc.Title());
            EXPECT_TRUE(HasAnchor(dom, false, "#" + section, title)) << section;
            EXPECT_TRUE(HasAnchor(dom, true, section, title)) << section;
            for (std::size_t i = 0; i < disc.Tracks.size(); ++i) {
                const std::string track = utf8(disc.Tracks[i]);
                if (track.empty()) continue;
                EXPECT_NE(dom.Text.find(std::to_string(i + 1) + ". " + track + "\n"), std::string::npos)
                    << track;
            }
        }
    }
    std::size_t links = 0;
    for (const TAnchor& link : dom.Anchors) {
        if (!link.HasHref) continue;
        ++links;
        ASSERT_EQ(link.Href.substr(0, 1), "#");
        bool found = false;
        for (const TAnchor& target : dom.Anchors)
            found = found || (target.HasName && target.Name == link.Href.substr(1));
        EXPECT_TRUE(found) << link.Href;
    }
    EXPECT_EQ(links, catalogue.Artists.size() + discs);
}
#endif // the browser runs on Unix only

TEST(ReportInBrowser, NamesShowAsTextAndLinksReachTheirAnchors) {
#ifdef _WIN32
    GTEST_SKIP() << "the browser check runs Debian's chromium";
#else
    const std::string chromium = FindChromium();
    if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH (./scripts/test installs Debian's)";
    const auto catalogue = CatalogueOf(ReadFile(fs::path(TUNEFOLIO_FIXTURES) / "report" / "hostile.ini"));
    ASSERT_EQ(catalogue->CodePage().Number(), 1252u);
    CheckInBrowser(chromium, *catalogue, {"html", "head", "body", "font", "p", "b", "a", "br", "h4"});
#endif
}

TEST(ReportInBrowser, CyrillicAndJapaneseShowAsTheViewerShowsThem) {
#ifdef _WIN32
    GTEST_SKIP() << "the browser check runs Debian's chromium";
#else
    const std::string chromium = FindChromium();
    if (chromium.empty()) GTEST_SKIP() << "no chromium on PATH (./scripts/test installs Debian's)";
    // A browser would take these bytes for Windows-1252 without the head's
    // declaration.
    for (const auto& [sample, codePage] :
         {std::pair{"cdplayer-cp1251.ini", 1251u}, {"cdplayer-cp932.ini", 932u}}) {
        SCOPED_TRACE(sample);
        TSilentProgress silent;
        const std::string path = std::string(TUNEFOLIO_EXAMPLES) + "/" + sample;
        const unsigned number = codePage; // older compilers cannot capture a structured binding
        const FOLIODB catalogue(silent, [&] { return TIni::FromPath(path, number); });
        CheckInBrowser(chromium, catalogue,
                       {"html", "head", "meta", "body", "font", "p", "b", "a", "br", "h4"});
    }
#endif
}

} // namespace
