// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The settings of the Report page's save-file dialog; the dialog itself is
// made when it is shown.
#include <QString>

struct TSaveDialog {
    QString Title = "Save";
    QString DefaultExt = "html";
    // One entry whose shown description keeps its two quote characters.
    QString Filter = "\"HTML\" (*.html *.htm)";
    bool OverwritePrompt = true;
    bool HideReadOnly = true;
    bool NoReadOnlyReturn = true;
    QString FileName;
    // Where the dialog opens: the folder of the last report written.
    QString InitialDir;
};
