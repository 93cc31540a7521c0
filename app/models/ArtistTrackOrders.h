// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The sorted track lists of the artists with the most tracks, worked out on
// a thread of their own once the catalogue is read: a click on an artist
// with hundreds of thousands of tracks then only puts them in their places.
// An order is kept as positions (4 bytes a track), the biggest artist first.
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

    // The order (ListOrderOf) of the artist's tracks as FillTrackList lists
    // them, waited for when it is still being worked out; null for an artist
    // that is sorted on the click.
    using TOrder = std::shared_ptr<const std::vector<std::uint32_t>>;
    TOrder OrderOf(std::string_view artist);

    // Fills `list` (sorted, empty) with the artist's tracks in that order,
    // listed on every core; false, and `list` untouched, for an artist
    // sorted on the click.
    bool ListTracks(std::string_view artist, TListBoxModel& list);

  private:
    void Plan();
    void Work();

    const FOLIODB& Db;
    const platform::TCodePage& Page;
    const int LeastTracks;
    bool Planned = false;                // Pending and ArtistOf are filled
    std::vector<const TArtist*> Pending; // the biggest first
    struct TPrepared {
        TOrder Order;
        // For each disc, how many named tracks the discs before it have.
        std::vector<std::uint32_t> DiscStart;
    };
    TPrepared* Wait(std::string_view artist);
    TPrepared Prepare(const TArtist& artist);

    std::map<std::string_view, const TArtist*> ArtistOf;
    std::map<std::string_view, TPrepared> Orders;
    std::mutex Lock;
    std::condition_variable Done;
    bool Stopping = false;
    std::atomic<bool> Stop = false; // the artist being sorted is given up
    platform::TWorkerThread Worker;
};
