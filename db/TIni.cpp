// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "db/TIni.h"

#include "db/IniInteger.h"
#include "db/IniScan.h"
#include "platform/Directories.h"
#include "platform/TextFile.h"

#include <new>

TIni::TIni(platform::TCodePageChoice choice) : Choice(choice) {
    const platform::TCodePage* chosen = platform::TCodePage::Find(choice);
    Page = chosen != nullptr ? chosen : &platform::SystemCodePage();
}

TIni::TIni(std::string_view fileName, platform::TCodePageChoice choice) : TIni(choice) {
    if (const auto current = platform::CurrentDirectory()) {
        FileName = platform::FileInFolder(*current, fileName);
        // A file that opened but could not be read is that file's error, not
        // one to pass over for the Windows folder's.
        if (TryOpen(FileName) || platform::IsReadFailure(Error)) return;
    }
    if (const auto windows = platform::WindowsDirectory()) {
        FileName = platform::FileInFolder(*windows, fileName);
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
    *ini.Buffer = platform::TFileBytes(std::move(bytes));
    ini.Open = true;
    ini.DecideText();
    return ini;
}

TIni TIni::FromStream(platform::TFileBytes bytes, std::string name, platform::TCodePageChoice choice) {
    TIni ini(choice);
    *ini.Buffer = std::move(bytes);
    ini.StreamName = std::move(name);
    ini.Open = true;
    ini.DecideText();
    return ini;
}

bool TIni::TryOpen(const std::string& path) {
    Error = platform::ReadWholeFile(path, *Buffer);
    Open = !Error;
    if (Open) {
        try {
            DecideText(); // a UTF-16 file is turned into UTF-8 here
        } catch (const std::bad_alloc&) {
            *Buffer = platform::TFileBytes();
            Open = false;
            Error = std::make_error_code(std::errc::not_enough_memory);
        }
    }
    if (Error) Failures.emplace_back(path, Error);
    return Open;
}

void TIni::DecideText() {
    // Under the loader's TReadThreads, weighed on as many threads as it reads on.
    platform::TFileText text =
        platform::DecideFileText(Buffer->View(), Choice, platform::CurrentReadThreads());
    Page = text.CodePage;
    Replacements = std::move(text.Replaced);
    if (text.Utf8)
        Buffer->Replace(std::move(*text.Utf8));
    else if (text.Skip > 0)
        Buffer->DropFront(text.Skip);
}

const TIni::TParsed& TIni::Parsed() const {
    if (Parse) return *Parse;
    auto parsed = std::make_unique<TParsed>();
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
    ini_scan::Scan(
        Buffer->View(), false,
        [&](std::string_view name, std::size_t) {
            finish();
            const auto index = static_cast<std::uint32_t>(parsed->Sections.size());
            parsed->FirstIndex.push_back(parsed->SectionIndex.TryEmplace(name, index).first);
            current = &parsed->Sections.emplace_back(name);
            if (parsed->SectionCount < INT32_MAX) ++parsed->SectionCount;
        },
        [&](std::string_view line) {
            pending.push_back(line);
            if (parsed->LineCount < INT32_MAX) ++parsed->LineCount;
        });
    finish();
    Parse = std::move(parsed);
    return *Parse;
}

void TIni::ReadSectionNames(std::vector<std::string_view>& names) const {
    names.reserve(names.size() + Sections().size());
    for (const TSections& section : Sections())
        names.push_back(section.Name);
}

const TSections* TIni::FindSection(std::string_view name) const {
    const TParsed& parsed = Parsed();
    const auto hit = parsed.SectionIndex.Find(name);
    return hit ? &parsed.Sections[*hit] : nullptr;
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
