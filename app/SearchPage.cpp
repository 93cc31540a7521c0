// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// The Search page: Find runs the expression over every track of the catalogue;
// the results can be saved as the Report page saves a report.
#include "app/SaveTypes.h"
#include "app/TFMain.h"
#include "app/models/TSearchResultModel.h"
#include "app/system/AnsiQString.h"
#include "app/system/FilePath.h"
#include "app/system/SaveFileDialog.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TAnnouncement.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "report/Export.h"
#include "report/PresetName.h"
#include "report/Report.h"
#include "search/SearchTracks.h"

#include <QAction>
#include <QDir>
#include <QFile>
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
    // Enter presses the focused button, as Space does.
    SButton->setAutoDefault(true);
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
    Announcement = new TAnnouncement(TabSheet3);
    Announcement->setObjectName("Announcement");
    setTabOrder(SEdit, SListBox);
    setTabOrder(SListBox, SButton);
    SEdit->installEventFilter(this);
    SButton->installEventFilter(this);
    connect(SButton, &QPushButton::clicked, this, [this] { SButtonClick(); });
    // On the list's context menu, and Ctrl+S anywhere on the page (the focus
    // is still in the edit box after a search).
    SSaveAction = new QAction(QString::fromUtf8("Save results\u2026"), TabSheet3);
    SSaveAction->setObjectName("SSaveAction");
    SSaveAction->setShortcut(QKeySequence::Save);
    SSaveAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    SSaveAction->setEnabled(false);
    TabSheet3->addAction(SSaveAction);
    SListBox->addAction(SSaveAction);
    SListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(SSaveAction, &QAction::triggered, this, [this] { SListBoxSaveClick(); });
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat();
    if (event->type() == QEvent::KeyPress) {
        // Enter pressed on Find searches at once and sends the focus back to
        // the box, where its release then arrives: that release is the same
        // search's, not another.
        if (enter && (watched == SButton || watched == SEdit)) EnterPressedOnFind = watched == SButton;
    } else if (watched == SEdit) {
        if (enter && EnterPressedOnFind)
            EnterPressedOnFind = false;
        else
            SEditKeyUp(key->key(), key->modifiers(), key->isAutoRepeat());
    }
    return QWidget::eventFilter(watched, event);
}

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
    const std::int64_t found = SearchTracks(*Catalogue, expression, *SResults);
    SResults->EndUpdate();
    SLabel4->SetCaption(found < 0 ? QStringLiteral("Error: could not parse search string")
                                  : QStringLiteral("Found: ") + QString::number(found));
    LastSearch = expression;
    SSaveAction->setEnabled(SResults->Count() > 0);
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

void TFMain::SListBoxSaveClick() {
    if (SResults->Count() == 0) return;
    const QString folder = SaveDialog1.InitialDir.isEmpty() ? QDir::currentPath() : SaveDialog1.InitialDir;
    SaveDialog1.FileName = ToQString(SearchResultsPresetName);
    SaveDialog1.FilterIndex = 1; // the report's type at each opening, as on the Report page
    const std::optional<QString> chosen = ExecuteSaveDialog(this, SaveDialog1, folder);
    if (!chosen) return;

    // The found tracks, in the list's order, for whichever file type was chosen.
    const std::vector<TSearchResult>& results = SResults->All();
    const TSlotWalk found = [&results](const TSlotSink& sink) {
        for (const TSearchResult& result : results)
            sink(*result.Artist, *result.Disc, result.Track);
    };
    const std::string path = FilePathBytes(*chosen);
    std::error_code error;
    bool written = false;
    // The Report page's file types: the HTML of the found tracks, or their records.
    if (const std::optional<TExportFormat> format = ExportFormatOfType(SaveDialog1.FilterIndex)) {
        TExportOptions options;
        options.Format = *format;
        options.Tracks = found;
        written = WriteExport(*Catalogue, options, path, error);
    } else {
        written = WriteFoundReport(*Catalogue, LastSearch, found, path, error);
    }
    OpenWritten(*chosen, written, error, "the results");
}
