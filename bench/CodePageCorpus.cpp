// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/CodePageCorpus.h"

#include "platform/CodePage.h"
#include "platform/FileCodePage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace {

struct TCorpusFile {
    std::string Name;
    unsigned CodePage = 0;
    std::int64_t Discs = 0;
    std::string Bytes;
};

constexpr const char* Locales[] = {"C", "ru_RU.UTF-8", "ja_JP.UTF-8"};

std::vector<TCorpusFile> ReadCorpus(const std::string& folder) {
    std::vector<TCorpusFile> files;
    const std::regex name(R"(([A-Za-z_]+)-(\d+)-(\d+)(-\d+)?\.ini)");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, match, name)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        TCorpusFile corpus;
        corpus.Name = match[1];
        corpus.CodePage = static_cast<unsigned>(std::stoul(match[2]));
        corpus.Discs = std::stoll(match[3]);
        corpus.Bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (platform::TCodePage::Find(corpus.CodePage) != nullptr) files.push_back(std::move(corpus));
    }
    return files;
}

struct TTally {
    int Right = 0;
    int Files = 0;
    std::vector<std::string> Wrong; // "ru in 1252"
};

std::string Percent(int part, int whole) {
    return FormatFixed(whole == 0 ? 0.0 : 100.0 * part / whole, 1) + " %";
}

} // namespace

bool MeasureCodePageCorpus(const std::string& folder, TBenchTable& table) {
    const std::vector<TCorpusFile> files = ReadCorpus(folder);
    if (files.empty()) return false;
    const char* const saved = std::getenv("LC_ALL");
    const std::string before = saved != nullptr ? saved : "";
    std::map<std::int64_t, std::map<std::string, TTally>> tallies; // by discs, locale
    std::map<std::string, int> westernElsewhere;
    int westernFiles = 0;
    for (const TCorpusFile& file : files) {
        const std::string right = platform::AnsiToUtf8(*platform::TCodePage::Find(file.CodePage), file.Bytes);
        if (file.CodePage == 1252) ++westernFiles;
        for (const char* locale : Locales) {
            setenv("LC_ALL", locale, 1);
            const platform::TFileText text = platform::DecideFileText(file.Bytes, platform::AutoCodePage);
            const std::string shown =
                platform::AnsiToUtf8(*text.CodePage, std::string_view(file.Bytes).substr(text.Skip));
            TTally& tally = tallies[file.Discs][locale];
            ++tally.Files;
            if (shown == right) {
                ++tally.Right;
            } else {
                tally.Wrong.push_back(file.Name + " in " + std::to_string(text.CodePage->Number()));
                if (file.CodePage == 1252) ++westernElsewhere[locale];
            }
        }
    }
    if (saved != nullptr)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
    for (const auto& [discs, byLocale] : tallies) {
        int right = 0;
        int all = 0;
        std::ostringstream detail;
        for (const auto& [locale, tally] : byLocale) {
            right += tally.Right;
            all += tally.Files;
            detail << (detail.tellp() > 0 ? "; " : "") << "LANG=" << locale << ' ' << tally.Right << " of "
                   << tally.Files;
            for (const std::string& wrong : tally.Wrong)
                detail << ", " << wrong;
        }
        table.Add(discs, "code page found from the text", Percent(right, all),
                  std::to_string(right) + " of " + std::to_string(all) + " right; " + detail.str());
    }
    int elsewhere = 0;
    std::ostringstream detail;
    for (const char* locale : Locales) {
        elsewhere += westernElsewhere[locale];
        detail << (detail.tellp() > 0 ? "; " : "") << "LANG=" << locale << ' ' << westernElsewhere[locale];
    }
    table.Add(0, "Western files shown in another code page", std::to_string(elsewhere),
              "of " + std::to_string(westernFiles) + " files a locale; " + detail.str());
    return true;
}
