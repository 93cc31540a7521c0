// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/HtmlCharset.h"

namespace {

// Maps a code page number to its charset label by scanning a constant table, with an empty result
// for no match.
struct TCharsetName {
    unsigned CodePage;
    std::string_view Name;
};

// Row order is free, since each number occurs once.
constexpr TCharsetName Names[] = {
    {874, "windows-874"},   {1250, "windows-1250"}, {1251, "windows-1251"}, {1253, "windows-1253"},
    {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
    {1258, "windows-1258"}, {932, "shift_jis"},     {936, "gbk"},           {949, "euc-kr"},
    {950, "big5"},          {65001, "utf-8"},
};

} // namespace

// The view points into a string literal, so it never dangles: 932 gives "shift_jis".
std::string_view HtmlCharset(unsigned codePage) {
    for (const TCharsetName& entry : Names)
        if (entry.CodePage == codePage) return entry.Name;
    return {};
}
