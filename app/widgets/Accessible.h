// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What assistive technology reads of the controls that paint themselves:
// labels as static text (the text as shown), link labels as links, images
// as graphics, windows made from plain widgets as windows. Qt's own
// controls bring their own.
#include <QString>

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;

// For QAccessible::installFactory; the application object installs it.
QAccessibleInterface* ControlsAccessibleFactory(const QString& className, QObject* object);

// Tells the accessibility bus of a change the controls make themselves. A
// listener set takes the events instead (the tests', where no bus runs).
void TellAccessibility(QAccessibleEvent& event);
// Whether anyone listens: a bus or a listener. Telling costs a look-up.
bool AccessibilityListened();
using TAccessibilityListener = std::function<void(QAccessibleEvent& event)>;
void SetAccessibilityListener(TAccessibilityListener listener);
