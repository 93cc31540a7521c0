// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The search over the catalogue, on several threads when it is large: the
// artists are cut into runs of about equal track counts, each run searched
// on its own, and the results handed on in catalogue order, on the calling
// thread, once all runs are done. SearchTracks runs it on
// platform::DefaultThreads() threads, through platform::RunOnThreads.
#include <cstdint>
#include <string_view>

class FOLIODB;
class TSearchEngine;
class TSearchTarget;

// As SearchTracks, on at most `threads` threads (fewer for a small
// catalogue, where starting them would cost more than they save).
std::int64_t SearchTracksOn(const FOLIODB& catalogue, std::string_view expression, TSearchTarget& results,
                            unsigned threads);
// The same with an engine made by the caller, well formed.
std::int64_t SearchTracksOn(const FOLIODB& catalogue, const TSearchEngine& engine, TSearchTarget& results,
                            unsigned threads);
