// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/JsonString.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>

namespace {

// Hands the JSON library's output to a string of ours, in the library's own chunks.
class TJsonOutput final : public nlohmann::detail::output_adapter_protocol<char> {
  public:
    std::string* Target = nullptr;
    void write_character(char c) override { *Target += c; }
    void write_characters(const char* s, std::size_t length) override { Target->append(s, length); }
};

// Printable ASCII without a quote or backslash, as a table: a search by
// find_first_of would call memchr on the set for every byte of the text.
constexpr std::array<bool, 256> NotPlain = [] {
    std::array<bool, 256> set{};
    for (int byte = 0; byte < 256; ++byte)
        set[static_cast<std::size_t>(byte)] = byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\';
    return set;
}();

// The bytes of a well-formed UTF-8 character (RFC 3629: no overlong form,
// no surrogate, nothing beyond U+10FFFF) of two bytes or more at the start
// of `text`, else 0. JSON holds those as they are; anything else is the
// library's to escape or replace.
std::size_t Utf8Sequence(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto in = [&](std::size_t i, unsigned low, unsigned high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return in(1, low, high) && in(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return in(1, low, high) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Whether the text is its own JSON string's content: printable ASCII but
// the quote and the backslash, and well-formed characters beyond ASCII.
bool IsPlain(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (!NotPlain[static_cast<unsigned char>(text[i])]) {
            ++i;
            continue;
        }
        const std::size_t length =
            static_cast<unsigned char>(text[i]) >= 0x80 ? Utf8Sequence(text.substr(i)) : 0;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

} // namespace

struct TJsonString::TLibrary {
    std::shared_ptr<TJsonOutput> Output = std::make_shared<TJsonOutput>();
    nlohmann::detail::serializer<nlohmann::json> Serializer{Output, ' ',
                                                            nlohmann::detail::error_handler_t::replace};
    nlohmann::json Value = nlohmann::json(nlohmann::json::value_t::string);
};

TJsonString::TJsonString() : Library(std::make_unique<TLibrary>()) {}
TJsonString::~TJsonString() = default;

void TJsonString::Append(std::string_view text, std::string& out) {
    if (IsPlain(text)) {
        const std::size_t before = out.size();
        out.resize(before + text.size() + 2);
        char* at = out.data() + before;
        *at = '"';
        if (!text.empty()) std::memcpy(at + 1, text.data(), text.size());
        at[text.size() + 1] = '"';
        return;
    }
    Library->Value.get_ref<std::string&>().assign(text);
    Library->Output->Target = &out;
    Library->Serializer.dump(Library->Value, false, false, 0);
}
