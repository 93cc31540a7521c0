// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The floor under the load: the least a reader of the file must do. The
// file read into memory (or mapped), split into lines at each line break and
// each line into key and value at its first "=", both with memchr, and
// nothing kept. Run in a fresh process (--floor-only), as the loads are.
#include <optional>
#include <string>

enum class TFloorKind { kRead, kMapped };

// The --floor-only mode: prints the seconds of one pass. Returns the exit status.
int RunFloorProbe(TFloorKind kind, const std::string& path);

std::optional<double> ProbeFloor(const std::string& self, TFloorKind kind, const std::string& path);
