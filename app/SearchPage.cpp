// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Search page: Find runs the expression over every track of the catalogue.
#include "app/TFMain.h"
#include "app/models/TSearchResultModel.h"
#include "app/system/AnsiQString.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "search/SearchTracks.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

void TFMain::BuildSearchPage() {
    TabSheet3 = NewPage("TabSheet3", "Search");
    auto* anchors = new TAnchors(TabSheet3, PageSize);
    SLabel1 = NewLabel(TabSheet3, "SLabel1", "Search Line");
    SLabel1->AutoSize = true;
    SLabel1->SetBold(true);
    anchors->PlaceSized(SLabel1, QPoint(8, 16));
    SEdit = new QLineEdit(TabSheet3);
    SEdit->setObjectName("SEdit");
    SEdit->setAccessibleName("Search Line"); // read with the label above it
    anchors->Place(SEdit, QRect(8, 40, 361, 21), akLeft | akTop | akRight);
    SButton = new QPushButton("&Find", TabSheet3);
    SButton->setObjectName("SButton");
    SButton->setIcon(QIcon(":/pictures/find.png"));
    SButton->setIconSize(QSize(16, 16));
    anchors->Place(SButton, QRect(384, 40, 75, 22), akTopRight);
    SLabel3 = NewLabel(TabSheet3, "SLabel3", "Result");
    SLabel3->AutoSize = true;
    SLabel3->SetBold(true);
    anchors->PlaceSized(SLabel3, QPoint(8, 96));
    SListBox = new TListBox(false, TabSheet3);
    SListBox->setObjectName("SListBox");
    SListBox->setAccessibleName("Result");
    SResults = new TSearchResultModel(SListBox);
    SListBox->setModel(SResults);
    anchors->Place(SListBox, QRect(8, 120, 457, 193), akAll);
    SLabel4 = NewLabel(TabSheet3, "SLabel4", "Found: 0");
    SLabel4->AutoSize = true;
    anchors->PlaceSized(SLabel4, QPoint(8, 320), akLeft | akBottom);
    setTabOrder(SEdit, SListBox);
    setTabOrder(SListBox, SButton);
    SEdit->installEventFilter(this);
    connect(SButton, &QPushButton::clicked, this, [this] { SButtonClick(); });
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SEdit && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        SEditKeyUp(key->key(), key->modifiers(), key->isAutoRepeat());
    }
    return QWidget::eventFilter(watched, event);
}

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
