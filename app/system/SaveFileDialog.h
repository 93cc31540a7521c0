// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The save-file dialog, made from its settings each time it is shown.
#include "app/system/TSaveDialog.h"

#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

// Shows the dialog in `folder` (the system's choice when empty) with
// settings.FileName preset. Gives the full path chosen, with the default
// extension added where the name had none, or nothing when cancelled; the
// path is kept in settings.FileName and the chosen file type in
// settings.FilterIndex. Choosing a type makes its extension the default. A read-only file is not accepted:
// the user is told and the dialog comes again.
std::optional<QString> ExecuteSaveDialog(QWidget* owner, TSaveDialog& settings, const QString& folder);

// Tests choose instead of the user: while set, the chooser gets the dialog,
// made and set up but not shown, and answers for it (nothing: cancelled).
using TSaveDialogChooser = std::function<std::optional<QString>(QFileDialog& dialog)>;
void SetSaveDialogChooser(TSaveDialogChooser chooser);
