// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The sorted track lists of the artists with the most tracks, worked out on
// a thread of their own once the catalogue is read: a click on an artist
// with hundreds of thousands of tracks then only puts them in their places.
// An order is kept as positions (4 bytes a track), the biggest artist first.
#include "db/FOLIODB.h"
#include "platform/CodePage.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

class TArtistTrackOrders {
  public:
    // Smaller artists are sorted on the click, within a few milliseconds.
    static constexpr int LeastTracks = 20000;

    // Starts working through the artists of `catalogue` that have at least
    // `leastTracks` tracks; the catalogue must outlive this object.
    TArtistTrackOrders(const FOLIODB& catalogue, const platform::TCodePage& page,
                       int leastTracks = LeastTracks);
    ~TArtistTrackOrders(); // stops soon, the artists not yet sorted left
    TArtistTrackOrders(const TArtistTrackOrders&) = delete;
    TArtistTrackOrders& operator=(const TArtistTrackOrders&) = delete;

    const FOLIODB& Catalogue() const { return Db; }

    // The order (ListOrderOf) of the artist's tracks as FillTrackList lists
    // them, waited for when it is still being worked out; null for an artist
    // that is sorted on the click.
    using TOrder = std::shared_ptr<const std::vector<std::uint32_t>>;
    TOrder OrderOf(std::string_view artist);

  private:
    void Work();

    const FOLIODB& Db;
    const platform::TCodePage& Page;
    std::vector<const TArtist*> Pending; // the biggest first
    std::map<std::string_view, TOrder> Orders;
    std::set<std::string_view> Planned; // Pending's names, read without the lock
    std::mutex Lock;
    std::condition_variable Done;
    bool Stopping = false;
    std::atomic<bool> Stop = false; // the artist being sorted is given up
    std::thread Worker;
};
