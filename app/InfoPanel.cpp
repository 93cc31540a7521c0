// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The information panel: its layout, its clearing and the Artist and
// Properties groups.
#include "app/TFMain.h"
#include "app/system/AnsiQString.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"
#include "db/SummaryTexts.h"

#include <QStringList>

void TFMain::BuildInfoPanel() {
    const auto label = [&](const char* name, const QString& caption, int left, int top, int height = 13) {
        TLabel* made = NewLabel(this, name, caption);
        FormAnchors->Place(made, QRect(left, top, 161, height), akTopRight);
        return made;
    };
    const auto sized = [&](const char* name, const QString& caption, int left, int top) {
        TLabel* made = NewLabel(this, name, QString());
        made->AutoSize = true;
        made->SetCaption(caption);
        made->resize(made->sizeHint());
        made->hide();
        FormAnchors->PlaceSized(made, QPoint(left, top), akTopRight);
        return made;
    };
    GLabel1 = label("GLabel1", "General", 512, 32);
    GLabel1->SetBold(true);
    GLabel2 = label("GLabel2", QString(), 512, 48);
    GLabel3 = label("GLabel3", QString(), 512, 64);
    GLabel4 = label("GLabel4", QString(), 512, 80);

    ALabel1 = label("ALabel1", QString(), 512, 104);
    ALabel1->SetBold(true);
    ALabel1->WordWrap = true;
    ALabel1->ShowAccelChar = false;
    ALabel2 = label("ALabel2", QString(), 512, 120);
    ALabel3 = label("ALabel3", QString(), 512, 136);

    PLabel1 = sized("PLabel1", "Properties", 512, 160);
    PLabel1->SetBold(true);
    PLabel2 = sized("PLabel2", "Single", 512, 176);
    PLabel2->setEnabled(false);
    PLabel3 = sized("PLabel3", "Live", 560, 176);
    PLabel3->setEnabled(false);
    // Their greyed look is their value; a screen reader says it in words.
    PLabel2->SaysEnabled = true;
    PLabel3->SaysEnabled = true;
    PLabel4 = sized("PLabel4", "Disc:", 600, 176);
    PLabel5 = sized("PLabel5", QString(), 627, 176);

    CLabel1 = label("CLabel1", QString(), 512, 160);
    CLabel1->SetBold(true);
    CLabel1->SetTransparent(true);
    CLabel2 = label("CLabel2", QString(), 512, 176, 65);
    CLabel2->WordWrap = true;
    CLabel2->SetTransparent(true);

    NLabel1 = label("NLabel1", QString(), 512, 200);
    NLabel1->SetBold(true);
    NLabel2 = NewLabel(this, "NLabel2", QString());
    NLabel2->WordWrap = true;
    NLabel2->ShowAccelChar = false;
    FormAnchors->Place(NLabel2, QRect(512, 216, 161, 137), akTop | akRight | akBottom);
}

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
