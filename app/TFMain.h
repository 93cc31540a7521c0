// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The main window: four pages, the information panel, the corner buttons,
// the catalogue for the whole run and the start count. Every control carries
// its designer name as objectName; the handlers keep the designer's names.
// This file's .cpp builds the frame; each page's layout and handlers live in
// the file of that page.
#include "app/system/TSaveDialog.h"
#include "db/FOLIODB.h"
#include "platform/FileCodePage.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TAnchors;
class TAnnouncement;
class TFLoader;
class TArtistTrackOrders;
class TGrabBar;
class TLabel;
class TListBox;
class TPackedTexts;
class TSearchResultModel;
class TTreeView;

class TFMain : public QWidget {
    Q_OBJECT
  public:
    // The designed client area; the outer size adds the frame the design assumed.
    static constexpr int ClientWidth = 682;
    static constexpr int ClientHeight = 391;
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 27;
    static constexpr int MinimumWidth = 690;
    static constexpr int MinimumHeight = 418;

    // Builds the window from its design and runs FormCreate.
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;

    std::unique_ptr<FOLIODB> Catalogue;
    // The big artists' track lists, sorted while the user looks (after Catalogue: it goes first).
    std::unique_ptr<TArtistTrackOrders> TrackOrders;
    std::int32_t UsageCount = 0;
    // The file the catalogue was read from (the place tried last when none
    // was found) and the code page chosen for it (AutoCodePage: found).
    QString DatabasePath;
    platform::TCodePageChoice DatabaseChoice = platform::AutoCodePage;
    bool DatabaseFound = false;

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Tree"
    QWidget* TabSheet2; // "Artist - Tracks"
    QWidget* TabSheet3; // "Search"
    QWidget* TabSheet4; // "Report"

    TTreeView* TreeView1;
    TListBox* ListBox1; // sorted
    TGrabBar* GrabBar1;
    TListBox* ListBox2; // sorted

    TLabel* SLabel1;
    QLineEdit* SEdit;
    QPushButton* SButton;
    TLabel* SLabel3;
    TListBox* SListBox;           // not sorted; shows SResults
    TSearchResultModel* SResults; // the lines of the last search
    TLabel* SLabel4;
    QAction* SSaveAction; // "Save results…": SListBox's context menu, Ctrl+S on the page
    // What a screen reader says at once after a search.
    TAnnouncement* Announcement;

    TListBox* ListBox3; // not sorted
    TLabel* RLabel1;
    QRadioButton* RRadioButton1;
    QRadioButton* RRadioButton2;
    QPushButton* RButton;

    QToolButton* SpeedButton1; // About
    QToolButton* SpeedButton2; // bug report
    QToolButton* SpeedButton3; // open a database
    TLabel* EmptyNote;         // on the Tree page when nothing was found
    TSaveDialog SaveDialog1;

    TLabel* GLabel1;
    TLabel* GLabel2;
    TLabel* GLabel3;
    TLabel* GLabel4;
    TLabel* ALabel1;
    TLabel* ALabel2;
    TLabel* ALabel3;
    TLabel* PLabel1;
    TLabel* PLabel2;
    TLabel* PLabel3;
    TLabel* PLabel4;
    TLabel* PLabel5;
    TLabel* CLabel1;
    TLabel* CLabel2;
    TLabel* NLabel1;
    TLabel* NLabel2;

    // The window's frame.
    void FormCreate();
    void FormClose();
    // The outer size, as stored: the client area and the designed frame.
    // Set, it is held between the minimum and the screen's available area.
    QSize OuterSize() const;
    void SetOuterSize(int width, int height);
    // The largest client area the window's screen offers.
    QSize ScreenClientArea() const;

    // The browsing pages.
    void TreeView1Change();
    void ListBox1Click();
    void ListBox2Click();
    void PageControl1Change();
    void ShowArtistInfo(std::string_view artist);
    // The same where the artist's tracks were just counted (listed).
    void ShowArtistInfo(std::string_view artist, int tracks);
    void ShowDiscProperties(int n, std::string_view artist, std::string_view title);
    void ClearInfoPanel();
    // What the panel shows of the last selection, read out in one line: the
    // artist's counts (when `withArtist`), the disc's properties, the CD of
    // a track and the note, as far as they show.
    QString PanelReading(bool withArtist) const;

    // The Search page. `key` is a Qt::Key; Enter is Qt::Key_Return or Qt::Key_Enter.
    void SButtonClick();
    void SEditKeyUp(int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat);
    // Writes the last search's results with the Report page's dialog and file types.
    void SListBoxSaveClick();

    // The Report page.
    void RRadioButton1Click();
    void RRadioButton2Click();
    void RButtonClick();

    // The corner buttons.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click(); // the open dialog (Ctrl+O too)

    // Opening a database (app/OpenDatabase.cpp). Reads the file in `choice`
    // (AutoCodePage: the page it was last read in when `remembered`, else
    // the page found) under the loading
    // window and puts its catalogue in the old one's place, the views filled
    // as start-up fills them; a file that cannot be read leaves the old one
    // and says why. False when the catalogue was not replaced.
    bool OpenDatabase(const QString& path, platform::TCodePageChoice choice, bool remembered = true);
    // Replaces the catalogue: the track orders' thread stopped and every view
    // emptied before the old one goes, then filled from the new one.
    // `sortedArtists`: ListBox1's items, sorted already.
    // `trackOrders`, where given, are the catalogue's own, begun beside its load.
    void TakeCatalogue(std::unique_ptr<FOLIODB> catalogue, TFLoader& loader,
                       std::shared_ptr<const TPackedTexts> sortedArtists = nullptr,
                       std::unique_ptr<TArtistTrackOrders> trackOrders = nullptr);
    // Stops the sorting thread and empties the views and models that read
    // the catalogue in place, so that it can go.
    void ReleaseCatalogueViews();
    // The path and code page on the General group's tooltip and for the
    // screen reader, and the empty start's note.
    void ShowDatabaseLocation();
    // The files opened last, the newest first, with their code pages.
    struct TRecentFile {
        QString Path;
        platform::TCodePageChoice CodePage = platform::AutoCodePage;
    };
    static constexpr int RecentCount = 8;
    std::vector<TRecentFile> RecentFiles() const;
    void RememberFile(const QString& path, platform::TCodePageChoice choice);
    void WriteRecentFiles(std::vector<TRecentFile> files); // the first RecentCount kept

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string LastSearch;          // the expression of the results shown, as the catalogue stores text
    bool EnterPressedOnFind = false; // its release comes to the edit box
    // After a save dialog's file was written, or not: the reason in a message
    // box, else the file handed to the shell and its folder the dialog's next.
    void OpenWritten(const QString& chosen, bool written, const std::error_code& error, const QString& what);
    // The designed client area of the four pages.
    static constexpr QSize PageSize{481, 345};

    void DescribeTreeSelection();
    void DescribeListSelection(TListBox& list, bool withArtist);
    void BuildTreePage();
    void BuildArtistTracksPage();
    void BuildSearchPage();
    void BuildReportPage();
    void BuildInfoPanel();
    void BuildCornerButtons();
    void BuildOpening();
    void ShowCodePageMenu(const QPoint& where);
    // A page added to PageControl1; a label on the window or one of its pages.
    QWidget* NewPage(const char* name, const QString& caption);
    TLabel* NewLabel(QWidget* parent, const char* name, const QString& caption);

    TAnchors* FormAnchors;
};

extern TFMain* FMain;
