// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// This process's resident memory as the kernel counts it (Linux only: read
// from /proc/self/status; elsewhere both figures are 0).
#include <cstdint>

struct TProcessMemory {
    std::uint64_t Resident = 0;     // VmRSS, bytes
    std::uint64_t PeakResident = 0; // VmHWM, bytes: the most ever resident
};

TProcessMemory ReadProcessMemory();

// Makes the peak the present resident memory (Linux's clear_refs), so that
// the next peak read is that of the work done in between; false elsewhere.
bool ResetPeakResident();
