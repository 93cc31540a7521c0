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
    bool plain = true;
    for (const char c : text)
        if (NotPlain[static_cast<unsigned char>(c)]) {
            plain = false;
            break;
        }
    if (plain) {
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
