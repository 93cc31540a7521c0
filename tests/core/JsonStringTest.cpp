// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// A text as a JSON string: well-formed UTF-8 as it is, the escapes JSON
// needs, anything not UTF-8 replaced by U+FFFD.
#include "report/JsonString.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonString, CharactersAsTheyAreEscapesAndReplacements) {
    const struct {
        std::string Text, Json;
    } cases[] = {
        {"", "\"\""},
        {"plain ~", "\"plain ~\""},
        {"Caf\xC3\xA9 \xE5\x91\xA8 \xF0\x9F\x8E\xB5 \xEF\xBF\xBF",
         "\"Caf\xC3\xA9 \xE5\x91\xA8 \xF0\x9F\x8E\xB5 \xEF\xBF\xBF\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\t\n\r\b\f\x01\x1F\x7F", "\"\\t\\n\\r\\b\\f\\u0001\\u001f\x7F\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        // Not UTF-8: a lone continuation byte, an overlong form, a
        // surrogate, beyond U+10FFFF, a character cut short.
        {"\x80", "\"\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC3\xA9\xE5\x91", "\"\xC3\xA9\xEF\xBF\xBD\""},
    };
    TJsonString json;
    for (const auto& c : cases) {
        std::string out = "kept ";
        json.Append(c.Text, out);
        EXPECT_EQ(out, "kept " + c.Json) << c.Text;
    }
}

} // namespace
