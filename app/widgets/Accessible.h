// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What assistive technology reads of the controls that paint themselves:
// labels as static text (the text as shown), link labels as links, images
// as graphics, windows made from plain widgets as windows. Qt's own
// controls bring their own.
#include <QString>

class QAccessibleInterface;
class QObject;

// For QAccessible::installFactory; the application object installs it.
QAccessibleInterface* ControlsAccessibleFactory(const QString& className, QObject* object);
