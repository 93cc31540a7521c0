// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The information panel: its clearing and the Artist and Properties groups.
#include "app/TFMain.h"
#include "app/controls/AnsiText.h"
#include "app/controls/TLabel.h"
#include "app/controls/TListBox.h"
#include "app/controls/TTreeView.h"
#include "db/SummaryTexts.h"

#include <QStringList>

void TFMain::ClearInfoPanel() {
    for (TLabel* label : {PLabel1, PLabel2, PLabel3, PLabel4, PLabel5})
        label->hide();
    for (TLabel* label : {NLabel1, NLabel2, ALabel1, ALabel2, ALabel3, CLabel1, CLabel2})
        label->SetCaption(QString());
}

void TFMain::ShowArtistInfo(std::string_view artist) {
    ShowArtistInfo(artist, Catalogue->ArtistTrackCount(artist));
}

void TFMain::ShowArtistInfo(std::string_view artist, int tracks) {
    ALabel1->SetCaption(ToQString(artist));
    ALabel2->SetCaption(QString::fromStdString(
        DiscsText(Catalogue->ArtistDiscCount(artist), Catalogue->ArtistSingleCount(artist))));
    ALabel3->SetCaption(QString::fromStdString(TracksText(tracks)));
}

void TFMain::ShowDiscProperties(int n, std::string_view artist, std::string_view title) {
    for (TLabel* label : {PLabel1, PLabel2, PLabel3})
        label->show();
    PLabel2->setEnabled(Catalogue->DiscIsSingle(artist, title, n));
    PLabel3->setEnabled(Catalogue->DiscIsLive(artist, title, n));
    const std::int32_t disc = Catalogue->DiscNumber(artist, title, n);
    if (disc != 0) {
        PLabel5->SetCaption(QString::number(disc));
        PLabel4->show();
        PLabel5->show();
    } else {
        PLabel4->hide();
        PLabel5->hide();
    }
}

QString TFMain::PanelReading(bool withArtist) const {
    QStringList parts;
    const auto add = [&](const TLabel* label) {
        if (label->isVisibleTo(this) && !label->ShownText().isEmpty()) parts << label->SpokenText();
    };
    if (withArtist) {
        add(ALabel2);
        add(ALabel3);
    }
    add(PLabel2);
    add(PLabel3);
    if (PLabel4->isVisibleTo(this)) parts << PLabel4->ShownText() + " " + PLabel5->ShownText();
    // A group's caption before its text, as the eye reads them together.
    if (!CLabel1->ShownText().isEmpty()) parts << CLabel1->ShownText() + ": " + CLabel2->ShownText();
    if (!NLabel1->ShownText().isEmpty()) parts << NLabel1->ShownText() + ": " + NLabel2->ShownText();
    return parts.join(", ");
}

void TFMain::DescribeTreeSelection() {
    const QModelIndexList selected = TreeView1->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    // A track shows what its disc showed, which was heard on the way to it.
    const int level = TCatalogueTreeModel::Level(selected.first());
    TreeView1->Items().Described.Set(*TreeView1, selected.first(),
                                     level == 2 ? QString() : PanelReading(level == 0));
}

void TFMain::DescribeListSelection(TListBox& list, bool withArtist) {
    const int row = list.ItemIndex();
    if (row >= 0) list.Items().Described.Set(list, list.Items().index(row), PanelReading(withArtist));
}
