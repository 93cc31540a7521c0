// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The changes the controls tell the accessibility bus themselves, through
// one door: a listener set takes the events instead (the tests', where no
// bus runs).
#include <functional>

class QAccessibleEvent;

void TellAccessibility(QAccessibleEvent& event);
// Whether anyone listens: a bus or a listener. Telling costs a look-up.
bool AccessibilityListened();
using TAccessibilityListener = std::function<void(QAccessibleEvent& event)>;
void SetAccessibilityListener(TAccessibilityListener listener);
