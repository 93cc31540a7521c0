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

std::string ArtistPresetName(std::string_view artist) {
    std::string name(artist);
    for (char& byte : name)
        if (CannotStandInFileName(static_cast<unsigned char>(byte))) byte = '_';
    name += " Report";
    name.erase(0, name.find_first_not_of(" ."));
    return name;
}
