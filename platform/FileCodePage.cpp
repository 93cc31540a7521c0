// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/FileCodePage.h"

#include "platform/CodePageFromText.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleMark = "\xFF\xFE";
constexpr std::string_view Utf16BigMark = "\xFE\xFF";

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// The text after a byte order mark that makes the file 65001, if it has one.
std::optional<TFileText> ByteOrderMark(std::string_view bytes) {
    TFileText text;
    text.CodePage = TCodePage::Find(65001);
    text.Reason = TFileText::kByteOrderMark;
    if (StartsWith(bytes, Utf8Mark)) {
        text.Skip = Utf8Mark.size();
        return text;
    }
    const bool little = StartsWith(bytes, Utf16LittleMark);
    if (little || StartsWith(bytes, Utf16BigMark)) {
        text.Utf8 = Utf16ToUtf8(bytes.substr(2), !little, &text.Replaced);
        for (TUtf16Replacement& replacement : text.Replaced)
            replacement.FileAt += 2; // the mark
        return text;
    }
    return std::nullopt;
}

} // namespace

bool IsUtf8WithHighBytes(std::string_view bytes) {
    bool high = false;
    std::size_t at = 0;
    const std::size_t size = bytes.size();
    while (at < size) {
        // Most of a database is ASCII: eight bytes a step where it is.
        if (at + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            if ((word & 0x8080808080808080u) == 0) {
                at += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t character = 0;
        std::size_t length = 1;
        if (!DecodeUtf8(bytes, at, character, length)) return false;
        high = true;
        at += length;
    }
    return high;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::vector<TUtf16Replacement>* replaced) {
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        const bool lone = unit >= 0xD800 && unit <= 0xDFFF;
        if (lone && replaced != nullptr)
            replaced->push_back({out.size(), i, false, static_cast<char16_t>(unit)});
        AppendUtf8(out, lone ? char32_t{0xFFFD} : unit);
    }
    if (i < bytes.size()) {
        if (replaced != nullptr) replaced->push_back({out.size(), i, true, 0});
        AppendUtf8(out, 0xFFFD);
    }
    return out;
}

TFileText DecideFileText(std::string_view bytes, TCodePageChoice choice, unsigned threads) {
    if (choice != AutoCodePage) {
        if (choice == 65001)
            if (auto marked = ByteOrderMark(bytes)) return std::move(*marked);
        TFileText text;
        text.CodePage = TCodePage::Find(choice);
        if (text.CodePage == nullptr) text.CodePage = &TCodePage::Windows1252();
        return text;
    }
    if (auto marked = ByteOrderMark(bytes)) return std::move(*marked);
    TFileText text;
    if (IsUtf8WithHighBytes(bytes)) {
        text.CodePage = TCodePage::Find(65001);
        text.Reason = TFileText::kUtf8;
        return text;
    }
    const TCodePage& system = SystemCodePage();
    if (const auto shown = FindTextCodePage(bytes, system.Number(), threads).CodePage) {
        text.CodePage = TCodePage::Find(*shown);
        text.Reason = TFileText::kText;
        return text;
    }
    text.CodePage = &system;
    text.Reason = TFileText::kSystem;
    return text;
}

} // namespace platform
