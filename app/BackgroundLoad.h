// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The catalogue read on a thread of its own from the moment the program
// starts, while the toolkit, its fonts and the windows are made: each takes
// about as long as a hundred thousand discs take to load. The loading window
// follows its progress from the thread that made it; nothing of the toolkit
// runs on the load's thread but the sorting of the artists' list.
#include "db/FOLIODB.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class TArtistTrackOrders;
class TPackedTexts;

class TBackgroundLoad {
  public:
    // Starts reading through `source` (called on the load's thread).
    explicit TBackgroundLoad(FOLIODB::TIniSource source);
    TBackgroundLoad(const TBackgroundLoad&) = delete;
    TBackgroundLoad& operator=(const TBackgroundLoad&) = delete;
    // Waits for the load: it cannot be stopped halfway.
    ~TBackgroundLoad();

    // The artists are sorted once this is called, with the toolkit started:
    // the sorting reads the locale the application sets up. Taking the
    // results calls it too.
    void AllowSorting();

    bool Done() const;
    // The load's last step, position and busy frame passed to `progress` at once.
    void PassOn(TLoadProgress& progress);
    // Passes them on until the load is done, a screen refresh apart.
    void Follow(TLoadProgress& progress);
    // Once done: the catalogue, or the load's failure thrown here.
    std::unique_ptr<FOLIODB> TakeCatalogue();
    // The catalogue's artists in a sorted list box's order, sorted on the
    // load's thread; null where a name is not a part of the file's text.
    std::shared_ptr<const TPackedTexts> TakeSortedArtists();
    // The orders of the catalogue's biggest artists, already cut into runs
    // on the load's thread (still being sorted behind); null where none
    // could be begun.
    std::unique_ptr<TArtistTrackOrders> TakeTrackOrders();

  private:
    class TRelay;
    void Run();
    void Wait();

    FOLIODB::TIniSource Source;
    std::unique_ptr<TRelay> Relay;
    std::unique_ptr<FOLIODB> Catalogue;
    std::shared_ptr<const TPackedTexts> SortedArtists;
    std::unique_ptr<TArtistTrackOrders> TrackOrders; // reads Catalogue: declared after it, goes first
    std::exception_ptr Failure;
    mutable std::mutex Lock;
    std::condition_variable Finished;
    bool IsDone = false;
    std::condition_variable Allowed;
    bool SortingAllowed = false;
    std::thread Thread;
};
