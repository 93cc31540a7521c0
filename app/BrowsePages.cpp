// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The "Tree" and "Artist - Tracks" pages and the page switch. The views hold
// only texts: a disc or track is found again by its text and its occurrence
// number among exactly equal texts above it.
#include "app/TFMain.h"

#include "app/models/ArtistTrackOrders.h"
#include "app/system/AnsiQString.h"
#include "app/widgets/TGrabBar.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QHBoxLayout>
#include <QTabWidget>

namespace {

// A page whose one control fills it.
void Fill(QWidget* page, QWidget* control) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(control);
}

} // namespace

void TFMain::BuildTreePage() {
    TabSheet1 = NewPage("TabSheet1", "Tree");
    TreeView1 = new TTreeView(TabSheet1);
    TreeView1->setObjectName("TreeView1");
    // Each list is read by the caption of what it holds.
    TreeView1->setAccessibleName("Tree");
    Fill(TabSheet1, TreeView1);
    // The selection, not the current node: a mouse press makes the node current
    // before it selects it, and the handler reads the selection. Each selection
    // then describes its item with what it showed, which a screen reader
    // speaks with the item the focus moves to.
    connect(TreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        TreeView1Change();
        DescribeTreeSelection();
    });
}

void TFMain::BuildArtistTracksPage() {
    TabSheet2 = NewPage("TabSheet2", "Artist - Tracks");
    GrabBar1 = new TGrabBar(TabSheet2);
    GrabBar1->setObjectName("GrabBar1");
    ListBox1 = new TListBox(true);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAccessibleName("Artists");
    ListBox2 = new TListBox(true);
    ListBox2->setObjectName("ListBox2");
    ListBox2->setAccessibleName("Tracks");
    GrabBar1->Join(ListBox1, ListBox2);
    GrabBar1->SetLeft(152);
    GrabBar1->Handle()->setObjectName("GrabBar1Handle");
    GrabBar1->Handle()->setAccessibleName("Width of Artists");
    Fill(TabSheet2, GrabBar1);
    // The bar takes the focus between the two lists it divides.
    setTabOrder(ListBox1, GrabBar1->Handle());
    setTabOrder(GrabBar1->Handle(), ListBox2);
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (ListBox1->ItemIndex() < 0) return;
        ListBox1Click();
        DescribeListSelection(*ListBox1, true);
    });
    connect(ListBox2->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (ListBox2->ItemIndex() < 0) return;
        ListBox2Click();
        DescribeListSelection(*ListBox2, false);
    });
}

void TFMain::TreeView1Change() {
    ClearInfoPanel();
    const TCatalogueTreeModel& tree = TreeView1->Items();
    // The selected node, not the current one: a view given the focus makes its
    // first row current without selecting it.
    const QModelIndexList selected = TreeView1->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    QModelIndex node = selected.first();
    if (TCatalogueTreeModel::Level(node) == 0) {
        ShowArtistInfo(tree.NodeName(node));
        return;
    }
    // A track node shows exactly what its disc node shows.
    if (TCatalogueTreeModel::Level(node) == 2) node = node.parent();
    const std::string_view artist = tree.NodeName(node.parent());
    const std::string_view title = tree.NodeName(node);
    ShowArtistInfo(artist);
    int n = 1;
    for (int i = 0; i < node.row(); ++i)
        if (tree.NodeName(node.siblingAtRow(i)) == title) ++n;
    ShowDiscProperties(n, artist, title);
    const std::string_view note = Catalogue->DiscNote(artist, title, n);
    if (!note.empty()) {
        NLabel1->SetCaption("Note");
        NLabel2->SetCaption(ToQString(note));
    }
}

void TFMain::ListBox1Click() {
    if (ListBox1->Items().Count() == 0) return;
    ListBox2->Items().Clear();
    ClearInfoPanel();
    const int selected = ListBox1->ItemIndex();
    if (selected < 0) return;
    const std::string_view artist = ListBox1->Items().Item(selected);
    if (!TrackOrders || &TrackOrders->Catalogue() != Catalogue.get() ||
        !TrackOrders->ListTracks(artist, ListBox2->Items())) {
        ListBox2->Items().BeginUpdate();
        Catalogue->FillTrackList(ListBox2->Items(), artist);
        ListBox2->Items().EndUpdate();
    }
    // The list holds every track of the artist that has a name, as the count does.
    ShowArtistInfo(artist, ListBox2->Items().Count());
}

void TFMain::ListBox2Click() {
    const int selected = ListBox2->ItemIndex();
    const int artistRow = ListBox1->ItemIndex();
    if (selected < 0 || artistRow < 0) return;
    const TListBoxModel& tracks = ListBox2->Items();
    const std::string_view track = tracks.Item(selected);
    int n = 1;
    for (int i = 0; i < selected; ++i)
        if (tracks.Item(i) == track) ++n;
    const std::string_view artist = ListBox1->Items().Item(artistRow);
    CLabel1->SetCaption("CD");
    CLabel2->SetCaption(ToQString(Catalogue->TrackDiscTitle(artist, track, n)));
}

void TFMain::PageControl1Change() {
    ClearInfoPanel();
    if (PageControl1->currentWidget() == TabSheet1) {
        TreeView1Change();
    } else if (PageControl1->currentWidget() == TabSheet2) {
        const int artist = ListBox1->ItemIndex();
        if (artist >= 0) ShowArtistInfo(ListBox1->Items().Item(artist));
        if (ListBox2->ItemIndex() >= 0) ListBox2Click();
    }
}
