// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// Shows a window and waits until the window system has mapped it, so that
// what is painted next reaches the screen.
class QWidget;

// Handles the window system's own events meanwhile, never the user's input.
// False when the window was not exposed within `timeoutMilliseconds`.
bool WaitUntilShown(QWidget& window, int timeoutMilliseconds);
