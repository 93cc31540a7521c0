// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/TIni.h"

#include "db/IniInteger.h"
#include "platform/Directories.h"
#include "platform/TextFile.h"

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimTrailing(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// The name of a header piece: without its first character and its last two
// (the bracket and the line break of an ordinary header), trailing blanks off.
std::string_view HeaderName(std::string_view piece) {
    if (piece.size() < 3) return {};
    return TrimTrailing(piece.substr(1, piece.size() - 3));
}

} // namespace

TIni::TIni(platform::TCodePageChoice choice) : Choice(choice) {
    const platform::TCodePage* chosen = platform::TCodePage::Find(choice);
    Page = chosen != nullptr ? chosen : &platform::SystemCodePage();
}

TIni::TIni(std::string_view fileName, platform::TCodePageChoice choice) : TIni(choice) {
    if (const auto current = platform::CurrentDirectory()) {
        FileName = *current + platform::PathSeparator + std::string(fileName);
        if (TryOpen(FileName)) return;
    }
    if (const auto windows = platform::WindowsDirectory()) {
        FileName = *windows + platform::PathSeparator + std::string(fileName);
        TryOpen(FileName);
    }
}

TIni TIni::FromPath(const std::string& path, platform::TCodePageChoice choice) {
    TIni ini(choice);
    ini.FileName = path;
    ini.TryOpen(path);
    return ini;
}

TIni TIni::FromBytes(std::string bytes, platform::TCodePageChoice choice) {
    TIni ini(choice);
    *ini.Buffer = std::move(bytes);
    ini.Open = true;
    ini.Parse();
    return ini;
}

bool TIni::TryOpen(const std::string& path) {
    Error = platform::ReadWholeFile(path, *Buffer);
    Open = Error == 0;
    if (Open) Parse();
    return Open;
}

void TIni::Parse() {
    std::string& bytes = *Buffer;
    platform::TFileText text = platform::DecideFileText(bytes, Choice);
    Page = text.CodePage;
    if (text.Utf8)
        bytes = std::move(*text.Utf8);
    else if (text.Skip > 0)
        bytes.erase(0, text.Skip);
    // The few percent that the CRs took stay reserved: shrinking would copy
    // the whole file once more, a tenth of a large load.
    platform::TranslateLineBreaks(bytes);

    std::string_view rest = bytes;
    std::string_view piece;
    TSections* current = nullptr;
    // Lines are gathered here and copied into the section at its end, in one
    // allocation of the right size instead of the doublings of push_back.
    std::vector<std::string_view> pending;
    const auto finish = [&] {
        if (current == nullptr) return;
        current->Lines.assign(pending.begin(), pending.end());
        current->Finish(*Page);
        pending.clear();
    };
    while (platform::ReadPiece(rest, piece)) {
        if (!piece.empty() && piece[0] == '[') {
            finish();
            const std::string_view name = HeaderName(piece);
            const auto first = SectionIndex.TryEmplace(name, static_cast<std::uint32_t>(Sections.size()));
            FirstIndex.push_back(first.first);
            current = &Sections.emplace_back(name);
            if (SectionCount < INT32_MAX) ++SectionCount;
            continue;
        }
        if (current == nullptr) continue; // nothing counts before the first header
        if (!piece.empty() && piece[0] == ';') continue;
        const std::string_view line = TrimTrailing(piece);
        if (line.empty()) continue;
        pending.push_back(line);
        if (LineCount < INT32_MAX) ++LineCount;
    }
    finish();
}

void TIni::ReadSectionNames(std::vector<std::string_view>& names) const {
    names.reserve(names.size() + Sections.size());
    for (const TSections& section : Sections)
        names.push_back(section.Name);
}

const TSections* TIni::FindSection(std::string_view name) const {
    const auto hit = SectionIndex.Find(name);
    return hit ? &Sections[*hit] : nullptr;
}

std::string_view TIni::ReadString(std::string_view section, std::string_view key,
                                  std::string_view fallback) const {
    return ::ReadString(FindSection(section), key, fallback);
}

std::int32_t TIni::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    return ::ReadInteger(FindSection(section), key, fallback);
}

bool TIni::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ::ReadBool(FindSection(section), key, fallback);
}

std::string_view ReadString(const TSections* section, std::string_view key, std::string_view fallback) {
    if (section == nullptr) return fallback;
    return section->Find(key).value_or(fallback);
}

std::int32_t ReadInteger(const TSections* section, std::string_view key, std::int32_t fallback) {
    // A missing key would give the default's decimal text, which converts
    // back to the default: no need to write it out.
    if (section == nullptr) return fallback;
    const auto value = section->Find(key);
    if (!value) return fallback;
    return ParseIniInteger(*value).value_or(fallback);
}

bool ReadBool(const TSections* section, std::string_view key, bool fallback) {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}
