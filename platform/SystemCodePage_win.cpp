// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "platform/CodePage.h"

#include <windows.h>

namespace platform {

const TCodePage& SystemCodePage() {
    const TCodePage* page = TCodePage::Find(::GetACP());
    return page != nullptr ? *page : TCodePage::Windows1252();
}

} // namespace platform
