// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The settings of the Report page's save-file dialog; the dialog itself is
// made when it is shown.
#include <QString>

struct TSaveDialog {
    QString Title = "Save";
    QString DefaultExt = "html";
    // The file types, each shown with its two quote characters; the chosen
    // one gives the default extension.
    QString Filter = "\"HTML\" (*.html *.htm);;\"CSV\" (*.csv);;\"JSON\" (*.json)";
    int FilterIndex = 1; // the type chosen, counted from 1
    bool OverwritePrompt = true;
    bool HideReadOnly = true;
    bool NoReadOnlyReturn = true;
    QString FileName;
    // Where the dialog opens: the folder of the last report written.
    QString InitialDir;
};
