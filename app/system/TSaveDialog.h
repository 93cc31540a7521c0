// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The settings of the Report page's save-file dialog; the dialog itself is
// made when it is shown.
#include <QString>

struct TSaveDialog {
    QString Title = "Save";
    QString DefaultExt = "html";
    // The file types. A name that ends in one of a type's extensions is of
    // that type; any other name is of the type chosen and gets its first
    // extension.
    QString Filter = "HTML (*.html *.htm);;CSV (*.csv);;JSON (*.json);;Excel workbook (*.xlsx)";
    int FilterIndex = 1; // the type shown first, and then the type of the name chosen, counted from 1
    bool OverwritePrompt = true;
    bool HideReadOnly = true;
    bool NoReadOnlyReturn = true;
    QString FileName;
    // Where the dialog opens: the folder of the last report written.
    QString InitialDir;
};
