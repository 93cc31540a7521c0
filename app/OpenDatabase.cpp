// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
// Opening another database from the window: the third corner button and
// Ctrl+O with the open dialog, a file dropped on the window, the code page
// of the file shown changed from the General group's menu, the files opened
// last, and the catalogue replaced as start-up builds it.
#include "app/StartUp.h"
#include "app/TFLoader.h"
#include "app/TFMain.h"
#include "app/models/ArtistTrackOrders.h"
#include "app/models/PackedTexts.h"
#include "app/models/TCatalogueTreeModel.h"
#include "app/models/TSearchResultModel.h"
#include "app/system/AnsiQString.h"
#include "app/system/FilePath.h"
#include "app/system/MessageBox.h"
#include "app/system/OpenFileDialog.h"
#include "app/system/TApplication.h"
#include "app/system/TRegistry.h"
#include "app/system/WaitUntilShown.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TListBox.h"
#include "app/widgets/TTreeView.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

// The one local file a drag carries, if it carries exactly one.
std::optional<QString> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return std::nullopt;
    return url.toLocalFile();
}

// The settings' names of the n-th file opened last (from 1).
QByteArray RecentName(int n) {
    return "recent" + QByteArray::number(n);
}
QByteArray RecentPageName(int n) {
    return "recentcodepage" + QByteArray::number(n);
}

} // namespace

void TFMain::BuildOpening() {
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // The files opened last: held down, or by the right button.
    auto* recent = new QMenu(SpeedButton3);
    recent->setObjectName("RecentMenu");
    recent->setAccessibleName("Databases opened last");
    SpeedButton3->setMenu(recent);
    SpeedButton3->setPopupMode(QToolButton::DelayedPopup);
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        int n = 0;
        for (const TRecentFile& file : RecentFiles()) {
            QAction* action = recent->addAction(QStringLiteral("&%1 %2 (%3)")
                                                    .arg(++n)
                                                    .arg(QDir::toNativeSeparators(file.Path))
                                                    .arg(CodePageCaption(file.CodePage)));
            connect(action, &QAction::triggered, this, [this, file] {
                QMetaObject::invokeMethod(
                    this, [this, file] { OpenDatabase(file.Path, file.CodePage); }, Qt::QueuedConnection);
            });
        }
        if (n == 0) recent->addAction(QStringLiteral("No database opened yet"))->setEnabled(false);
    });
    SpeedButton3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SpeedButton3, &QWidget::customContextMenuRequested, this,
            [this, recent](const QPoint& at) { recent->exec(SpeedButton3->mapToGlobal(at)); });
    setAcceptDrops(true);

    // The General group's menu: the code page of the file shown.
    for (TLabel* label : {GLabel1, GLabel2, GLabel3, GLabel4}) {
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QWidget::customContextMenuRequested, this,
                [this, label](const QPoint& at) { ShowCodePageMenu(label->mapToGlobal(at)); });
    }

    EmptyNote = new TLabel(TreeView1);
    EmptyNote->setObjectName("EmptyNote");
    EmptyNote->WordWrap = true;
    EmptyNote->ShowAccelChar = false;
    EmptyNote->SetCaption("No cdplayer.ini found. Open one with Ctrl+O or drop it here.");
    EmptyNote->setAccessibleName(EmptyNote->Caption());
    EmptyNote->setGeometry(8, 8, 300, 40);
    EmptyNote->hide();
}

void TFMain::ShowCodePageMenu(const QPoint& where) {
    if (!DatabaseFound) return;
    QMenu menu(this);
    menu.setObjectName("CodePageMenu");
    menu.setAccessibleName("Code page");
    const auto add = [&](platform::TCodePageChoice choice) {
        QAction* action = menu.addAction(CodePageCaption(choice));
        action->setCheckable(true);
        action->setChecked(choice == DatabaseChoice);
        connect(action, &QAction::triggered, this, [this, choice] {
            // Read again later, once the menu is gone.
            QMetaObject::invokeMethod(
                this, [this, choice] { OpenDatabase(DatabasePath, choice, false); }, Qt::QueuedConnection);
        });
    };
    add(platform::AutoCodePage);
    for (const unsigned number : platform::TCodePage::Numbers)
        add(number);
    menu.exec(where);
}

void TFMain::SpeedButton3Click() {
    QStringList recent;
    for (const TRecentFile& file : RecentFiles())
        recent.append(file.Path);
    const QString folder = DatabaseFound ? QFileInfo(DatabasePath).absolutePath() : QDir::currentPath();
    const std::optional<TOpenChoice> chosen = ExecuteOpenDialog(this, folder, recent, platform::AutoCodePage);
    if (chosen) OpenDatabase(chosen->Path, chosen->CodePage);
}

void TFMain::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TFMain::dropEvent(QDropEvent* event) {
    const std::optional<QString> file = DroppedFile(event->mimeData());
    if (!file) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the source of the drag is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, path = *file] { OpenDatabase(path, platform::AutoCodePage); }, Qt::QueuedConnection);
}

std::vector<TFMain::TRecentFile> TFMain::RecentFiles() const {
    std::vector<TRecentFile> files;
    TRegistry registry;
    if (!registry.OpenKey()) return files;
    for (int n = 1; n <= RecentCount; ++n) {
        const QString path = registry.ReadString(RecentName(n).constData());
        if (path.isEmpty()) continue;
        TRecentFile file{path, platform::AutoCodePage};
        // A value not written by us (no number) leaves the page to be found again.
        if (const auto number = registry.ReadInteger(RecentPageName(n).constData()))
            if (platform::TCodePage::Find(static_cast<unsigned>(*number)) != nullptr)
                file.CodePage = static_cast<unsigned>(*number);
        files.push_back(file);
    }
    return files;
}

void TFMain::RememberFile(const QString& path, platform::TCodePageChoice choice) {
    std::vector<TRecentFile> files = RecentFiles();
    const QString full = QFileInfo(path).absoluteFilePath();
    std::erase_if(files, [&](const TRecentFile& file) { return file.Path == full; });
    files.insert(files.begin(), TRecentFile{full, choice});
    WriteRecentFiles(files);
}

void TFMain::WriteRecentFiles(std::vector<TRecentFile> files) {
    if (files.size() > static_cast<std::size_t>(RecentCount)) files.resize(RecentCount);
    TRegistry registry;
    if (!registry.OpenKey()) return;
    for (int n = 1; n <= RecentCount; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        if (at < files.size()) {
            registry.WriteString(RecentName(n).constData(), files[at].Path);
            registry.WriteInteger(RecentPageName(n).constData(),
                                  static_cast<std::int32_t>(files[at].CodePage));
        } else {
            registry.DeleteValue(RecentName(n).constData());
            registry.DeleteValue(RecentPageName(n).constData());
        }
    }
}

bool TFMain::OpenDatabase(const QString& path, platform::TCodePageChoice choice, bool remembered) {
    const QString full = QFileInfo(path).absoluteFilePath();
    if (choice == platform::AutoCodePage && remembered)
        for (const TRecentFile& file : RecentFiles())
            if (file.Path == full) choice = file.CodePage;
    bool replaced = false;
    RunGuarded([&] {
        TIni ini = TIni::FromPath(FilePathBytes(full), choice);
        if (!ini.Opened()) {
            const bool missing = !QFileInfo::exists(full);
            ShowMessageBox(this, ApplicationTitle(),
                           QStringLiteral("Cannot read the database %1: %2")
                               .arg(full, QString::fromLocal8Bit(ini.OpenError().message().c_str())),
                           QMessageBox::Warning);
            // A file gone from its place is no longer offered.
            if (missing) {
                std::vector<TRecentFile> files = RecentFiles();
                std::erase_if(files, [&](const TRecentFile& file) { return file.Path == full; });
                WriteRecentFiles(std::move(files));
            }
            return;
        }
        TFLoader loader;
        WaitUntilShown(loader, 500);
        loader.repaint();
        auto catalogue = std::make_unique<FOLIODB>(loader.Progress(), [&ini] { return std::move(ini); });
        TakeCatalogue(std::move(catalogue), loader);
        DatabasePath = full;
        DatabaseChoice = choice;
        DatabaseFound = true;
        ShowDatabaseLocation();
        RememberFile(full, choice);
        replaced = true;
    });
    // The loading window took the focus; the keys go to this window again.
    if (isVisible()) activateWindow();
    return replaced;
}

void TFMain::TakeCatalogue(std::unique_ptr<FOLIODB> catalogue, TFLoader& loader,
                           std::shared_ptr<const TPackedTexts> sortedArtists,
                           std::unique_ptr<TArtistTrackOrders> trackOrders) {
    // Nothing may point into the old catalogue once it goes: the thread that
    // sorts its big artists is stopped first, then the views let it go.
    if (Catalogue) {
        ReleaseCatalogueViews();
        SLabel4->SetCaption("Found: 0");
        SEdit->clear();
        ClearInfoPanel();
    }
    Catalogue = std::move(catalogue);
    SetAnsiCodePage(Catalogue->CodePage());
    // Begun now where not beside the load, so that the biggest artists'
    // lists are sorted while the tree is filled and shown.
    if (trackOrders && &trackOrders->Catalogue() == Catalogue.get())
        TrackOrders = std::move(trackOrders);
    else
        TrackOrders = std::make_unique<TArtistTrackOrders>(*Catalogue, AnsiCodePage());

    loader.Label->SetCaption("Create Tree");
    TreeView1->Items().Show(*Catalogue);
    loader.Label->SetCaption("Create List");
    for (TListBox* list : {ListBox1, ListBox3}) {
        if (list == ListBox1 && sortedArtists) {
            list->Items().Show(std::move(sortedArtists));
            continue;
        }
        list->Items().BeginUpdate();
        Catalogue->FillArtistList(list->Items());
        list->Items().EndUpdate();
    }
    ShowGeneralGroup(*this);
}

void TFMain::ReleaseCatalogueViews() {
    TrackOrders.reset();
    TreeView1->Items().Clear();
    for (TListBox* list : {ListBox1, ListBox2, ListBox3})
        list->Items().Clear();
    SResults->Clear();
}

void TFMain::ShowDatabaseLocation() {
    QString where;
    if (DatabaseFound) {
        const unsigned page = Catalogue ? Catalogue->CodePage().Number() : 0;
        where = QDir::toNativeSeparators(DatabasePath) + "\n" +
                (page == 65001 ? QStringLiteral("Code page: UTF-8")
                               : QStringLiteral("Code page: Windows-%1").arg(page)) +
                (DatabaseChoice == platform::AutoCodePage ? QStringLiteral(" (found from the file)")
                                                          : QStringLiteral(" (chosen)"));
    } else {
        where = QStringLiteral("No database read");
    }
    for (TLabel* label : {GLabel1, GLabel2, GLabel3, GLabel4})
        label->setToolTip(where);
    GLabel1->setAccessibleDescription(where);
    EmptyNote->setVisible(!DatabaseFound && (!Catalogue || Catalogue->DiscCount == 0));
}
