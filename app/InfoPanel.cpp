// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The information panel: its clearing and the Artist and Properties groups.
#include "app/TFMain.h"
#include "app/system/AnsiQString.h"
#include "app/widgets/TLabel.h"
#include "db/SummaryTexts.h"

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
