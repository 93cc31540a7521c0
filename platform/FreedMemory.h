// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Gives the memory that the program has freed back to the system. The
// catalogue's construction frees its reader's lines, tens of megabytes in
// small blocks below the catalogue's own, which the C library would
// otherwise keep resident for the whole run.
namespace platform {

void ReturnFreedMemory();

} // namespace platform
