// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The maker's addresses: the About box's contact link and web page, and the
// bug report's mail address. Kept together so that they change in one place.

// Shown by the About box and used in its mail link.
inline constexpr char ContactAddress[] = "tunefolio@example.com";
// The bug-report button's mail address.
inline constexpr char BugReportAddress[] = "bugs@example.com";
// What the About box shows as the web address, and the page its click opens.
inline constexpr char WebAddressShown[] = "www.example.com/tunefolio";
inline constexpr char WebPage[] = "https://www.example.com/tunefolio";
