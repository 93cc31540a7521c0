// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/models/ArtistTrackOrders.h"

#include "app/models/ListOrder.h"
#include "app/models/ListPrefixes.h"
#include "app/models/PackedTexts.h"
#include "app/models/ParallelParts.h"
#include "app/models/TListBoxModel.h"
#include "platform/FreedMemory.h"
#include "search/TDiscWalk.h"

#include <algorithm>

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
    // on the thread that shows the window, and in parts.
    // An artist with too few discs to hold that many tracks is passed over
    // without reading its discs (most artists, each disc a miss of the cache).
    const std::size_t artists = Db.Artists.size();
    const std::size_t parts = PartsFor(artists, 4096);
    std::vector<std::vector<std::pair<int, const TArtist*>>> found(parts);
    RunParts(parts, [&](std::size_t part) {
        for (std::size_t a = PartStart(artists, parts, part); a < PartStart(artists, parts, part + 1); ++a) {
            if (Stop) return;
            const TArtist& artist = Db.Artists[a];
            if (static_cast<long long>(artist.CDs.size()) * MaxTracksPerDisc < LeastTracks) continue;
            if (const int tracks = NamedTrackCount(artist); tracks >= LeastTracks)
                found[part].emplace_back(tracks, &artist);
        }
    });
    std::vector<std::pair<int, const TArtist*>> big;
    for (const auto& share : found)
        big.insert(big.end(), share.begin(), share.end());
    std::stable_sort(big.begin(), big.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::lock_guard<std::mutex> guard(Lock);
    for (const auto& [tracks, artist] : big) {
        Pending.emplace_back(tracks, artist);
        ArtistOf[artist->Name] = artist;
    }
    Planned = true;
    Done.notify_all();
}

void TArtistTrackOrders::Work() {
    try {
        // The table of prefixes is made while the artists are counted.
        platform::RunOnThreads(std::min(2u, platform::DefaultThreads()), 2, [this](std::size_t job) {
            if (job == 0)
                Plan();
            else
                Prefixes = std::make_unique<const TListPrefixes>(Page, ListLocale());
        });
        std::vector<TOrder> cut;
        for (const auto& [tracks, artist] : Pending) {
            if (Stop) break;
            TOrder prepared = Prepare(*artist, tracks);
            const std::lock_guard<std::mutex> guard(Lock);
            if (Stop) break; // that order is of no use
            Orders[artist->Name] = prepared;
            if (prepared) cut.push_back(std::move(prepared));
            Done.notify_all();
        }
        for (const TOrder& order : cut)
            if (!order->SortAll(&Stop)) break;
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

TArtistTrackOrders::TOrder TArtistTrackOrders::Prepare(const TArtist& artist, int tracks) {
    // The artist's discs in shares, one a thread: each reads its discs'
    // named tracks in order with their prefixes.
    const std::string_view buffer = Db.FileText();
    const std::size_t discs = artist.CDs.size();
    const std::size_t parts = PartsFor(discs, 256);
    std::vector<TPartlySorted::TShare> shares(parts);
    std::atomic<bool> outside = false; // a name outside the file's text, or too long to pack
    RunParts(parts, [&](std::size_t part) {
        TListPrefixes::TReader prefixes(*Prefixes);
        TPartlySorted::TShare& share = shares[part];
        const std::size_t from = PartStart(discs, parts, part);
        const std::size_t to = PartStart(discs, parts, part + 1);
        // Room for a share's tracks as the artist's discs hold them on average.
        const std::uint64_t expected =
            static_cast<std::uint64_t>(tracks) * (to - from) / std::max<std::size_t>(discs, 1);
        share.Texts.reserve(expected + expected / 8 + 64);
        share.Prefixes.reserve(expected + expected / 8 + 64);
        // The discs lie far apart in a big file: each is fetched some discs ahead.
        const TArtist* const end = &artist + 1;
        TDiscWalk walk(TDiscPlace::Normal(&artist, from, end), TDiscPlace::Normal(&artist, to, end), end);
        for (std::size_t d = from; !walk.AtEnd(); ++d, walk.Next()) {
            if ((d & 1023) == 0 && Stop.load(std::memory_order_relaxed)) return;
            for (const std::string_view track : walk.Disc().Tracks) {
                if (track.empty()) continue;
                if (!TPackedTexts::Holds(buffer, track)) {
                    outside = true;
                    return;
                }
                share.Texts.push_back(TTrackList::Pack(buffer.data(), track));
                share.Prefixes.push_back(prefixes.Of(track));
            }
        }
    });
    if (outside || Stop) return nullptr;
    return std::make_shared<const TPartlySorted>(buffer, Page, shares);
}

TArtistTrackOrders::TOrder TArtistTrackOrders::Wait(std::string_view artist) {
    std::unique_lock<std::mutex> guard(Lock);
    Done.wait(guard, [&] { return Planned || Stopping; });
    if (ArtistOf.find(artist) == ArtistOf.end()) return nullptr;
    Done.wait(guard, [&] { return Orders.count(artist) != 0 || Stopping; });
    const auto found = Orders.find(artist);
    return found == Orders.end() ? nullptr : found->second;
}

bool TArtistTrackOrders::AllCut() const {
    return Stopping || (Planned && Orders.size() == Pending.size());
}

void TArtistTrackOrders::WaitUntilCut() {
    std::unique_lock<std::mutex> guard(Lock);
    Done.wait(guard, [&] { return AllCut(); });
}

bool TArtistTrackOrders::IsCut() {
    const std::lock_guard<std::mutex> guard(Lock);
    return AllCut();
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
