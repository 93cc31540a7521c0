// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/BackgroundLoad.h"

#include "app/models/ArtistTrackOrders.h"
#include "app/models/ListOrder.h"
#include "app/models/PackedTexts.h"
#include "platform/ThreadCount.h"

#include <chrono>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

// What the load last reported. A large database reports a million
// positions: those are single stores, the texts (a few) go under the lock.
class TBackgroundLoad::TRelay final : public TLoadProgress {
  public:
    void SetMaximum(int maximum) override {
        const std::lock_guard<std::mutex> guard(TextLock);
        Maximum = maximum;
        Position.store(0, std::memory_order_relaxed);
        ++MaximumChanges;
    }
    void SetPosition(int position) override { Position.store(position, std::memory_order_relaxed); }
    void ShowFrame(int frame) override { Frame.store(frame, std::memory_order_relaxed); }
    void SetText(std::string_view text) override {
        const std::lock_guard<std::mutex> guard(TextLock);
        Text = text;
        ++TextChanges;
    }

    // What changed since the last call, to `progress`.
    void PassOn(TLoadProgress& progress) {
        std::string text;
        bool newText = false;
        int maximum = 0;
        bool newMaximum = false;
        {
            const std::lock_guard<std::mutex> guard(TextLock);
            newText = TextChanges != TextsPassed;
            TextsPassed = TextChanges;
            text = Text;
            newMaximum = MaximumChanges != MaximumsPassed;
            MaximumsPassed = MaximumChanges;
            maximum = Maximum;
        }
        if (newMaximum) progress.SetMaximum(maximum);
        const int position = Position.load(std::memory_order_relaxed);
        if (newMaximum || position != PositionPassed) progress.SetPosition(position);
        PositionPassed = position;
        const int frame = Frame.load(std::memory_order_relaxed);
        if (frame != FramePassed) progress.ShowFrame(frame);
        FramePassed = frame;
        // Last: the text repaints the whole window, with the bar's new place.
        if (newText) progress.SetText(text);
    }

  private:
    std::mutex TextLock;
    std::string Text;
    unsigned TextChanges = 0;
    int Maximum = 100;
    unsigned MaximumChanges = 0;
    std::atomic<int> Position{0};
    std::atomic<int> Frame{-1};
    // Touched by the following thread only.
    unsigned TextsPassed = 0;
    unsigned MaximumsPassed = 0;
    int PositionPassed = 0;
    int FramePassed = -1;
};

TBackgroundLoad::TBackgroundLoad(FOLIODB::TIniSource source)
    : Source(std::move(source)), Relay(std::make_unique<TRelay>()) {
    try {
        Thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: read now, and sort when the list does.
        SortingAllowed = true;
        Run();
    }
}

TBackgroundLoad::~TBackgroundLoad() {
    AllowSorting(); // a start-up that failed took nothing
    if (Thread.joinable()) Thread.join();
}

void TBackgroundLoad::AllowSorting() {
    const std::lock_guard<std::mutex> guard(Lock);
    SortingAllowed = true;
    Allowed.notify_all();
}

namespace {

std::shared_ptr<const TPackedTexts> SortedArtistsOf(const FOLIODB& catalogue) {
    std::vector<std::string_view> names;
    names.reserve(catalogue.Artists.size());
    for (const TArtist& artist : catalogue.Artists)
        names.push_back(artist.Name);
    SortDistinctListItems(names, catalogue.CodePage()); // one artist per name
    auto sorted = std::make_shared<TPackedTexts>(catalogue.FileText());
    sorted->Reserve(names.size());
    // The empty name (discs without an artist) is read at the text's start.
    const std::string_view empty = catalogue.FileText().substr(0, 0);
    for (const std::string_view name : names)
        if (!sorted->Add(name.empty() ? empty : name)) return nullptr;
    return sorted;
}

} // namespace

void TBackgroundLoad::Run() {
    std::unique_ptr<FOLIODB> catalogue;
    std::shared_ptr<const TPackedTexts> sorted;
    std::unique_ptr<TArtistTrackOrders> orders;
    std::exception_ptr failure;
    try {
        catalogue = std::make_unique<FOLIODB>(*Relay, Source);
    } catch (...) {
        failure = std::current_exception();
    }
    if (catalogue) {
        std::unique_lock<std::mutex> lock(Lock);
        Allowed.wait(lock, [this] { return SortingAllowed; });
    }
    // Where the sorting fails (memory), the list sorts them itself and says so.
    if (catalogue) try {
            sorted = SortedArtistsOf(*catalogue);
        } catch (const std::exception&) {
            sorted.reset();
        }
    // The biggest artists' lists are begun here, as soon as the catalogue is
    // read. On one or two cores they are also cut into runs before the window
    // shows: cut behind it, they would hold up a click at once on an artist
    // of millions of tracks for a tenth of a second and more. On more cores
    // the cut is done within the window's first few tens of milliseconds
    // anyway, and the window shows sooner without waiting for it. Their runs
    // are sorted behind, as the window is used.
    if (catalogue) try {
            orders = std::make_unique<TArtistTrackOrders>(*catalogue, catalogue->CodePage());
            if (platform::DefaultThreads() <= 2) orders->WaitUntilCut();
        } catch (const std::exception&) {
            orders.reset(); // the window begins them itself
        }
    const std::lock_guard<std::mutex> guard(Lock);
    Catalogue = std::move(catalogue);
    SortedArtists = std::move(sorted);
    TrackOrders = std::move(orders);
    Failure = failure;
    IsDone = true;
    Finished.notify_all();
}

bool TBackgroundLoad::Done() const {
    const std::lock_guard<std::mutex> guard(Lock);
    return IsDone;
}

void TBackgroundLoad::PassOn(TLoadProgress& progress) {
    Relay->PassOn(progress);
}

void TBackgroundLoad::Follow(TLoadProgress& progress) {
    for (;;) {
        Relay->PassOn(progress);
        std::unique_lock<std::mutex> lock(Lock);
        if (Finished.wait_for(lock, std::chrono::milliseconds(16), [this] { return IsDone; })) break;
    }
    Relay->PassOn(progress); // its last step too
}

void TBackgroundLoad::Wait() {
    std::unique_lock<std::mutex> lock(Lock);
    Finished.wait(lock, [this] { return IsDone; });
}

std::unique_ptr<FOLIODB> TBackgroundLoad::TakeCatalogue() {
    AllowSorting();
    Wait();
    const std::lock_guard<std::mutex> guard(Lock);
    if (Failure) std::rethrow_exception(std::exchange(Failure, nullptr));
    return std::move(Catalogue);
}

std::shared_ptr<const TPackedTexts> TBackgroundLoad::TakeSortedArtists() {
    AllowSorting();
    Wait();
    const std::lock_guard<std::mutex> guard(Lock);
    return std::move(SortedArtists);
}

std::unique_ptr<TArtistTrackOrders> TBackgroundLoad::TakeTrackOrders() {
    AllowSorting();
    Wait();
    const std::lock_guard<std::mutex> guard(Lock);
    return std::move(TrackOrders);
}
