// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A chosen set of track slots handed to an output in order (a search's
// results, in catalogue order), so that the outputs need not know the search.
#include "db/FOLIODB.h"

#include <cstddef>
#include <functional>

// One slot: a disc's artist, the disc, the slot from 0.
using TSlotSink = std::function<void(const TArtist& artist, const TCD& disc, std::size_t slot)>;
// Hands every chosen slot to the sink, in the order they are to be written.
using TSlotWalk = std::function<void(const TSlotSink& sink)>;
