// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/ArtistTrackOrders.h"

#include "app/controls/ListOrder.h"
#include "db/FillTargets.h"

#include <algorithm>

namespace {

class TCollect : public TStringsTarget {
  public:
    std::vector<std::string_view> Items;
    void Add(std::string_view item) override { Items.push_back(item); }
};

int TracksOf(const TArtist& artist) {
    int tracks = 0;
    for (const TCD& cd : artist.CDs)
        for (std::string_view track : cd.Tracks)
            if (!track.empty()) ++tracks;
    return tracks;
}

} // namespace

TArtistTrackOrders::TArtistTrackOrders(const FOLIODB& catalogue, const platform::TCodePage& page,
                                       int leastTracks)
    : Db(catalogue), Page(page) {
    std::vector<std::pair<int, const TArtist*>> big;
    for (const TArtist& artist : Db.Artists)
        if (const int tracks = TracksOf(artist); tracks >= leastTracks) big.emplace_back(tracks, &artist);
    std::stable_sort(big.begin(), big.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [tracks, artist] : big) {
        Pending.push_back(artist);
        Planned.insert(artist->Name);
    }
    if (!Pending.empty()) Worker = std::thread([this] { Work(); });
}

TArtistTrackOrders::~TArtistTrackOrders() {
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Stop = true;
    if (Worker.joinable()) Worker.join();
}

void TArtistTrackOrders::Work() {
    for (const TArtist* artist : Pending) {
        {
            const std::lock_guard<std::mutex> guard(Lock);
            if (Stopping) break;
        }
        TCollect tracks;
        Db.FillTrackList(tracks, artist->Name);
        auto order =
            std::make_shared<const std::vector<std::uint32_t>>(ListOrderOf(tracks.Items, Page, &Stop));
        const std::lock_guard<std::mutex> guard(Lock);
        if (Stop) break; // that order is of no use
        Orders[artist->Name] = std::move(order);
        Done.notify_all();
    }
    const std::lock_guard<std::mutex> guard(Lock);
    Stopping = true; // nothing more will come
    Done.notify_all();
}

TArtistTrackOrders::TOrder TArtistTrackOrders::OrderOf(std::string_view artist) {
    if (Planned.find(artist) == Planned.end()) return nullptr;
    std::unique_lock<std::mutex> guard(Lock);
    Done.wait(guard, [&] { return Orders.count(artist) != 0 || Stopping; });
    const auto found = Orders.find(artist);
    return found == Orders.end() ? nullptr : found->second;
}
