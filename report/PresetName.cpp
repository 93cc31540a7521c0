// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "report/PresetName.h"

namespace {

bool CannotStandInFileName(unsigned char byte) {
    if (byte == '/' || byte == '\\') return true;
#ifdef _WIN32
    if (byte < 32) return true;
    switch (byte) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '|':
    case '?':
    case '*':
        return true;
    default:
        break;
    }
#endif
    return false;
}

} // namespace

std::string ArtistPresetName(std::string_view artist, const platform::TCodePage& page) {
    std::string name(artist);
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = page.CharLength(name, at);
        if (length == 1 && CannotStandInFileName(static_cast<unsigned char>(name[at]))) name[at] = '_';
        at += length;
    }
    name += " Report";
    name.erase(0, name.find_first_not_of(" ."));
    return name;
}
