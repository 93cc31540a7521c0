// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The sorted track lists of the artists with the most tracks, worked out on
// a thread of their own once the catalogue is read: a click on an artist
// with hundreds of thousands of tracks then shows them where they are kept,
// 8 bytes a track. First every such artist's tracks are cut into runs in
// list order (app/models/PartlySorted.h), the biggest artist first, which
// takes a small part of the sort; then the runs are sorted, first to last.
// A click shows a list as soon as it is cut: its rows come from sorted runs
// only, the run of a row asked for before its turn sorted at once.
#include "app/models/PartlySorted.h"
#include "db/FOLIODB.h"
#include "platform/CodePage.h"
#include "platform/RunOnThreads.h"

class TListBoxModel;

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

class TArtistTrackOrders {
  public:
    // Smaller artists are sorted on the click, within a few milliseconds.
    static constexpr int SortedAhead = 20000;

    // Starts working through the artists of `catalogue` that have at least
    // `leastTracks` tracks; the catalogue must outlive this object. Without
    // a thread for it, every artist is sorted on the click.
    TArtistTrackOrders(const FOLIODB& catalogue, const platform::TCodePage& page,
                       int leastTracks = SortedAhead);
    ~TArtistTrackOrders(); // stops soon, the artists not yet sorted left
    TArtistTrackOrders(const TArtistTrackOrders&) = delete;
    TArtistTrackOrders& operator=(const TArtistTrackOrders&) = delete;

    const FOLIODB& Catalogue() const { return Db; }

    // The artist's tracks (FillTrackList's) in list order (ListOrderOf),
    // waited for while being cut into runs; null for an artist that is
    // sorted on the click.
    using TOrder = std::shared_ptr<const TPartlySorted>;
    TOrder OrderOf(std::string_view artist);

    // Shows the artist's tracks in that order in `list` (sorted, empty);
    // false, and `list` untouched, for an artist sorted on the click.
    bool ListTracks(std::string_view artist, TListBoxModel& list);

  private:
    void Plan();
    void Work();

    const FOLIODB& Db;
    const platform::TCodePage& Page;
    const int LeastTracks;
    bool Planned = false;                                // Pending and ArtistOf are filled
    std::vector<std::pair<int, const TArtist*>> Pending; // with their tracks, the biggest first
    // Null when the order could not be kept (a name outside the file's text).
    TOrder Wait(std::string_view artist);
    TOrder Prepare(const TArtist& artist, int tracks);

    std::unique_ptr<const class TListPrefixes> Prefixes;
    std::map<std::string_view, const TArtist*> ArtistOf;
    std::map<std::string_view, TOrder> Orders;
    std::mutex Lock;
    std::condition_variable Done;
    bool Stopping = false;
    std::atomic<bool> Stop = false; // the artist being sorted is given up
    platform::TWorkerThread Worker;
};
