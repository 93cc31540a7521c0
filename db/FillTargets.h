// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The views that the catalogue fills: small interfaces, so that the core
// knows nothing of widgets and a test can record every call.
#include <cstddef>
#include <string>
#include <string_view>

struct TArtist;
struct TCD;

// A list of texts (a list box's items).
class TStringsTarget {
  public:
    virtual ~TStringsTarget() = default;
    virtual void Add(std::string_view item) = 0;
};

// A tree of artist, disc and track nodes, each added as the last child of the
// node added last on the level above.
class TTreeTarget {
  public:
    virtual ~TTreeTarget() = default;
    virtual void BeginUpdate() = 0;
    virtual void AddArtistNode(const TArtist& artist) = 0;
    virtual void AddDiscNode(const TCD& disc) = 0;
    // `index` is the track's position in the disc's Tracks; its name is not empty.
    virtual void AddTrackNode(const TCD& disc, std::size_t index) = 0;
    virtual void EndUpdate() = 0;
};

// The text of a track node: its position counted from 1, ". ", its name.
std::string TrackNodeText(std::size_t index, std::string_view name);
