// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Search page: Find runs the expression over every track of the catalogue.
#include "app/TFMain.h"
#include "app/controls/AnsiText.h"
#include "app/controls/TAnnouncement.h"
#include "app/controls/TLabel.h"
#include "app/controls/TSearchResultModel.h"

#include <QLineEdit>
#include <QPushButton>

void TFMain::SButtonClick() {
    // Disabling the focused control sends the focus on to the next one. A
    // search from the box or from its button ends with the focus back in the
    // box, where the user types the next one.
    const bool backToEdit = SEdit->hasFocus() || SButton->hasFocus();
    SButton->setEnabled(false);
    SEdit->setEnabled(false);
    SResults->Clear();
    const std::string expression = ToAnsi(SEdit->text());
    SResults->BeginUpdate();
    const std::int64_t found = Catalogue->SearchTracks(expression, *SResults);
    SResults->EndUpdate();
    SLabel4->SetCaption(found < 0 ? QStringLiteral("Error: could not parse search string")
                                  : QStringLiteral("Found: ") + QString::number(found));
    SButton->setEnabled(true);
    SEdit->setEnabled(true);
    if (backToEdit) SEdit->setFocus(Qt::OtherFocusReason);
    // The count, or the error, is heard at once, where the focus is.
    Announcement->Say(SLabel4->ShownText());
}

void TFMain::SEditKeyUp(int key, Qt::KeyboardModifiers, bool isAutoRepeat) {
    // The shift keys do not matter; a held key's repeats are no releases.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !isAutoRepeat && SButton->isEnabled())
        SButtonClick();
}
