// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Search page: Find runs the expression over every track of the catalogue.
#include "app/TFMain.h"
#include "app/controls/AnsiText.h"
#include "app/controls/TLabel.h"
#include "app/controls/TSearchResultModel.h"
#include "search/SearchTracks.h"

#include <QLineEdit>
#include <QPushButton>

void TFMain::SButtonClick() {
    SButton->setEnabled(false);
    // Disabling the focused edit box would send the focus on to the next
    // control; it stays in the box, as the user goes on typing there.
    const bool editHadFocus = SEdit->hasFocus();
    SEdit->setEnabled(false);
    SResults->Clear();
    const std::string expression = ToAnsi(SEdit->text());
    SResults->BeginUpdate();
    const std::int64_t found = SearchTracks(*Catalogue, expression, *SResults);
    SResults->EndUpdate();
    SLabel4->SetCaption(found < 0 ? QStringLiteral("Error: could not parse search string")
                                  : QStringLiteral("Found: ") + QString::number(found));
    SButton->setEnabled(true);
    SEdit->setEnabled(true);
    if (editHadFocus) SEdit->setFocus();
}

void TFMain::SEditKeyUp(int key, Qt::KeyboardModifiers, bool isAutoRepeat) {
    // The shift keys do not matter; a held key's repeats are no releases.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !isAutoRepeat && SButton->isEnabled())
        SButtonClick();
}
