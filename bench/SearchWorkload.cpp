// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/SearchWorkload.h"

#include "platform/CharLower.h"

#include <algorithm>
#include <cstring>
#include <map>

TLoweredSubjects::TLoweredSubjects(const FOLIODB& catalogue) {
    for (const TArtist& artist : catalogue.Artists)
        for (const TCD& disc : artist.CDs)
            for (const std::string_view track : disc.Tracks) {
                Text.append(artist.Name).append(1, ' ').append(disc.Title()).append(1, ' ').append(track);
                Ends.push_back(Text.size());
            }
    platform::CharLowerBuffA(catalogue.CodePage(), Text.data(), Text.size());
}

std::int64_t TLoweredSubjects::CountHolding(std::string_view term) const {
    std::int64_t count = 0;
    std::size_t start = 0;
    for (const std::size_t end : Ends) {
        if (memmem(Text.data() + start, end - start, term.data(), term.size()) != nullptr) ++count;
        start = end;
    }
    return count;
}

namespace {

// Whether a word can stand in an expression as it is, or quoted as part of a phrase.
bool Plain(std::string_view word) {
    return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 32 || std::strchr("()!&|\"", c) != nullptr;
    });
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Written(const std::string& term) {
    return term.find(' ') == std::string::npos ? term : "\"" + term + "\"";
}

} // namespace

std::vector<std::string> CatalogueTerms(const FOLIODB& catalogue) {
    std::map<std::string, std::int64_t> counts;
    const auto count = [&counts, &catalogue](std::string_view text, bool pairs) {
        const std::string lowered = platform::AnsiLowerCase(catalogue.CodePage(), text);
        const std::vector<std::string_view> words = Words(lowered);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!Plain(words[i])) continue;
            ++counts[std::string(words[i])];
            if (pairs && i + 1 < words.size() && Plain(words[i + 1]))
                ++counts[std::string(words[i]) + " " + std::string(words[i + 1])];
        }
    };
    for (const TArtist& artist : catalogue.Artists) {
        count(artist.Name, false);
        for (const TCD& disc : artist.CDs) {
            count(disc.Title(), false);
            for (const std::string_view track : disc.Tracks)
                count(track, true);
        }
    }
    std::vector<std::pair<std::int64_t, std::string>> ranked;
    for (auto& [term, n] : counts)
        ranked.emplace_back(-n, term);
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> terms;
    for (auto& [n, term] : ranked)
        terms.push_back(std::move(term));
    return terms;
}

std::string AnyOf(const std::vector<std::string>& terms, std::size_t count) {
    std::string expression;
    for (std::size_t i = 0; i < count && !terms.empty(); ++i) {
        if (i > 0) expression += " | ";
        expression += Written(terms[i * terms.size() / count]);
    }
    return expression;
}

std::string LongExpression(const std::vector<std::string>& terms, std::size_t length, std::size_t stride,
                           std::size_t& used) {
    std::string expression;
    used = 0;
    stride = std::max<std::size_t>(stride, 1);
    for (std::size_t next = 0; next + 3 * stride < terms.size(); next += 4 * stride) {
        std::string group = (expression.empty() ? "(" : " | (") + Written(terms[next]) + " | " +
                            Written(terms[next + stride]) + " | " + Written(terms[next + 2 * stride]) +
                            ") !" + Written(terms[next + 3 * stride]);
        if (expression.size() + group.size() + 4 > length) break;
        expression += group;
        used += 4;
    }
    // The rest: one more word, as long as it takes.
    if (expression.size() + 4 <= length) {
        expression += " | ";
        expression.append(length - expression.size(), 'q');
        ++used;
    }
    return expression;
}
