// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/ArtistTrackOrders.h"

#include "app/models/ListOrder.h"
#include "app/models/TListBoxModel.h"
#include "db/FillTargets.h"
#include "platform/FreedMemory.h"

#include <algorithm>

namespace {

class TCollect : public TStringsTarget {
  public:
    std::vector<std::string_view> Items;
    void Add(std::string_view item) override { Items.push_back(item); }
};

} // namespace

TArtistTrackOrders::TArtistTrackOrders(const FOLIODB& catalogue, const platform::TCodePage& page,
                                       int leastTracks)
    : Db(catalogue), Page(page), LeastTracks(leastTracks) {
    if (!Worker.Start([this] { Work(); })) {
        const std::lock_guard<std::mutex> guard(Lock);
        Stopping = true; // no orders will come
    }
}

TArtistTrackOrders::~TArtistTrackOrders() {
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Stop = true;
    Worker.Join();
}

void TArtistTrackOrders::Plan() {
    // Counting every artist's tracks takes a while in a big catalogue: not
    // on the thread that shows the window.
    // An artist with too few discs to hold that many tracks is passed over
    // without reading its discs (most artists, each disc a miss of the cache).
    std::vector<std::pair<int, const TArtist*>> big;
    for (const TArtist& artist : Db.Artists) {
        if (Stop) return;
        if (static_cast<long long>(artist.CDs.size()) * MaxTracksPerDisc < LeastTracks) continue;
        if (const int tracks = NamedTrackCount(artist); tracks >= LeastTracks)
            big.emplace_back(tracks, &artist);
    }
    std::stable_sort(big.begin(), big.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::lock_guard<std::mutex> guard(Lock);
    for (const auto& [tracks, artist] : big) {
        Pending.push_back(artist);
        ArtistOf[artist->Name] = artist;
    }
    Planned = true;
    Done.notify_all();
}

void TArtistTrackOrders::Work() {
    try {
        Plan();
        for (const TArtist* artist : Pending) {
            if (Stop) break;
            TOrder prepared = Prepare(*artist);
            const std::lock_guard<std::mutex> guard(Lock);
            if (Stop) break; // that order is of no use
            Orders[artist->Name] = std::move(prepared);
            Done.notify_all();
        }
    } catch (const std::exception&) {
        // Out of memory, or no collator: the artists left are sorted on the click.
    }
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Stopping = true; // nothing more will come
        Done.notify_all();
    }
    // The keys and tables of millions of names go back to the system, not
    // to this thread's heap.
    platform::ReturnFreedMemory();
}

TArtistTrackOrders::TOrder TArtistTrackOrders::Prepare(const TArtist& artist) {
    TCollect tracks;
    Db.FillTrackList(tracks, artist.Name);
    const std::vector<std::uint32_t> order = ListOrderOf(tracks.Items, Page, &Stop);
    auto sorted = std::make_shared<TPackedTexts>(Db.FileText());
    sorted->Reserve(order.size());
    for (const std::uint32_t position : order)
        if (!sorted->Add(tracks.Items[position])) return nullptr;
    return sorted;
}

TArtistTrackOrders::TOrder TArtistTrackOrders::Wait(std::string_view artist) {
    std::unique_lock<std::mutex> guard(Lock);
    Done.wait(guard, [&] { return Planned || Stopping; });
    if (ArtistOf.find(artist) == ArtistOf.end()) return nullptr;
    Done.wait(guard, [&] { return Orders.count(artist) != 0 || Stopping; });
    const auto found = Orders.find(artist);
    return found == Orders.end() ? nullptr : found->second;
}

TArtistTrackOrders::TOrder TArtistTrackOrders::OrderOf(std::string_view artist) {
    return Wait(artist);
}

bool TArtistTrackOrders::ListTracks(std::string_view artist, TListBoxModel& list) {
    TOrder order = Wait(artist);
    if (!order || !list.Sorted() || list.Count() != 0) return false;
    list.Show(std::move(order));
    return true;
}
