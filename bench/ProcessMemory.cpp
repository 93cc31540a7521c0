// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "bench/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

TProcessMemory ReadProcessMemory() {
    TProcessMemory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string name;
        std::uint64_t kilobytes = 0;
        fields >> name >> kilobytes;
        if (name == "VmRSS:") memory.Resident = kilobytes * 1024;
        if (name == "VmHWM:") memory.PeakResident = kilobytes * 1024;
    }
    return memory;
}

bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
