// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "cli/CliOutput.h"

#include "platform/OutputTarget.h"
#include "report/Utf8Text.h"

#include <ostream>

namespace {

// A character a terminal would obey rather than show: C0 but the tab, C1.
bool IsControl(std::uint32_t code) {
    return (code < 0x20 && code != '\t') || (code >= 0x80 && code < 0xA0);
}

void AppendEscape(std::uint32_t code, std::string& out) {
    static const char Hex[] = "0123456789abcdef";
    out += "\\x";
    out += Hex[(code >> 4) & 15U];
    out += Hex[code & 15U];
}

// UTF-8 text with its C0 and C1 controls (U+0080..U+009F: C2 80..C2 9F) escaped.
void AppendEscapedUtf8(std::string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0xC2 && i + 1 < text.size() && IsControl(static_cast<unsigned char>(text[i + 1]))) {
            AppendEscape(static_cast<unsigned char>(text[++i]), out);
        } else if (byte < 0x80 && IsControl(byte)) {
            AppendEscape(byte, out);
        } else {
            out += text[i];
        }
    }
}

// Stored bytes: the C0 controls and the bytes 0x80..0x9F, which an 8-bit
// terminal takes for C1 controls.
void AppendEscapedBytes(std::string_view text, std::string& out) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte))
            AppendEscape(byte, out);
        else
            out += c;
    }
}

} // namespace

void TCliContext::AppendShown(std::string_view stored, bool toTerminal, std::string& out) const {
    if (Raw) {
        if (toTerminal)
            AppendEscapedBytes(stored, out);
        else
            out += stored;
        return;
    }
    if (toTerminal) {
        std::string utf8;
        AppendUtf8Text(CodePage(), stored, utf8);
        AppendEscapedUtf8(utf8, out);
    } else {
        AppendUtf8Text(CodePage(), stored, out);
    }
}

std::string TCliContext::Show(std::string_view stored) const {
    std::string shown;
    AppendShown(stored, Environment.OutputIsTerminal, shown);
    return shown;
}

const platform::TCodePage& TCliContext::CodePage() const {
    if (Catalogue) return Catalogue->CodePage();
    if (Reader) return Reader->CodePage();
    const platform::TCodePage* chosen = platform::TCodePage::Find(CodePageChoice);
    return chosen != nullptr ? *chosen : platform::SystemCodePage();
}

bool TCliContext::CheckArgument(std::string_view argument) const {
    std::string ignored;
    if (Raw || platform::Utf8ToAnsi(platform::TCodePage::Windows1252(), argument, ignored)) return true;
    // Appended, not "literal" + temporary: GCC 12 warns falsely (-Wrestrict) on that form.
    std::string message = "\"";
    message += ShownArgument(argument);
    message += "\" is not UTF-8; use --raw to pass bytes as the database stores them";
    Usage(message);
    return false;
}

std::string TCliContext::ToStored(std::string_view argument) const {
    if (Raw) return Environment.RawArgument ? Environment.RawArgument(argument) : std::string(argument);
    std::string stored;
    StoredFromUtf8(CodePage(), argument, stored);
    return stored;
}

bool TCliContext::IsStandardOutput(const std::string& fileName) const {
    return fileName == "-" || platform::StreamNamed(fileName) == 1;
}

int TCliContext::Usage(std::string_view message) const {
    return UsageError(Err, Command, message);
}
