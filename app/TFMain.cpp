// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/TFMain.h"

#include "app/ArtistTrackOrders.h"

#include "app/controls/TAnchors.h"
#include "app/controls/TApplication.h"
#include "app/controls/TGrabBar.h"
#include "app/controls/TLabel.h"
#include "app/controls/TListBox.h"
#include "app/controls/TRegistry.h"
#include "app/controls/TSearchResultModel.h"
#include "app/controls/TTreeView.h"
#include "app/controls/WindowFont.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <limits>

TFMain* FMain = nullptr;

namespace {

// The designed client area of the four pages.
const QSize PageSize(481, 345);

} // namespace

TFMain::TFMain(QWidget* parent) : QWidget(parent) {
    setObjectName("FMain");
    setWindowTitle("TUNEFOLIO");
    setFont(WindowFont());
    // A screen smaller than the design (a high scale factor) bounds the
    // minimum too, so the window stays on it.
    setMinimumSize(
        QSize(MinimumWidth - FrameWidth, MinimumHeight - FrameHeight).boundedTo(ScreenClientArea()));
    resize(QSize(ClientWidth, ClientHeight).boundedTo(ScreenClientArea()));

    FormAnchors = new TAnchors(this, QSize(ClientWidth, ClientHeight));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    FormAnchors->Place(PageControl1, QRect(8, 8, 489, 373), akAll);
    BuildTreePage();
    BuildArtistTracksPage();
    BuildSearchPage();
    BuildReportPage();
    PageControl1->setCurrentIndex(0);
    BuildCornerButtons();
    BuildInfoPanel();
    Wire();

    RunGuarded([this] { FormCreate(); });
}

TFMain::~TFMain() {
    if (FMain == this) FMain = nullptr;
}

TLabel* TFMain::NewLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new TLabel(parent);
    // The style draws the pages' background itself; a label there must not cover it.
    if (parent != this) label->SetTransparent(true);
    label->setObjectName(name);
    label->SetCaption(caption);
    return label;
}

namespace {

QWidget* NewPage(QTabWidget* pages, const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

// A page whose one control fills it.
void Fill(QWidget* page, QWidget* control) {
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(control);
}

} // namespace

void TFMain::BuildTreePage() {
    TabSheet1 = NewPage(PageControl1, "TabSheet1", "Tree");
    TreeView1 = new TTreeView(TabSheet1);
    TreeView1->setObjectName("TreeView1");
    Fill(TabSheet1, TreeView1);
}

void TFMain::BuildArtistTracksPage() {
    TabSheet2 = NewPage(PageControl1, "TabSheet2", "Artist - Tracks");
    GrabBar1 = new TGrabBar(TabSheet2);
    GrabBar1->setObjectName("GrabBar1");
    ListBox1 = new TListBox(true);
    ListBox1->setObjectName("ListBox1");
    ListBox2 = new TListBox(true);
    ListBox2->setObjectName("ListBox2");
    GrabBar1->Join(ListBox1, ListBox2);
    GrabBar1->SetLeft(152);
    Fill(TabSheet2, GrabBar1);
    setTabOrder(ListBox1, ListBox2);
}

void TFMain::BuildSearchPage() {
    TabSheet3 = NewPage(PageControl1, "TabSheet3", "Search");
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
}

void TFMain::BuildReportPage() {
    TabSheet4 = NewPage(PageControl1, "TabSheet4", "Report");
    auto* anchors = new TAnchors(TabSheet4, PageSize);
    ListBox3 = new TListBox(false, TabSheet4);
    ListBox3->setObjectName("ListBox3");
    ListBox3->setEnabled(false);
    anchors->Place(ListBox3, QRect(8, 8, 305, 329), akAll);
    RLabel1 = NewLabel(TabSheet4, "RLabel1", "Option");
    RLabel1->AutoSize = true;
    RLabel1->SetBold(true);
    anchors->PlaceSized(RLabel1, QPoint(328, 16), akTopRight);
    RRadioButton1 = new QRadioButton("Report all", TabSheet4);
    RRadioButton1->setObjectName("RRadioButton1");
    RRadioButton1->setChecked(true);
    anchors->Place(RRadioButton1, QRect(336, 32, 137, 17), akTopRight);
    RRadioButton2 = new QRadioButton("Report selected artist", TabSheet4);
    RRadioButton2->setObjectName("RRadioButton2");
    anchors->Place(RRadioButton2, QRect(336, 48, 137, 17), akTopRight);
    RButton = new QPushButton("Report", TabSheet4);
    RButton->setObjectName("RButton");
    anchors->Place(RButton, QRect(328, 80, 75, 25), akTopRight);
    setTabOrder(ListBox3, RRadioButton1);
    setTabOrder(RRadioButton1, RRadioButton2);
    setTabOrder(RRadioButton2, RButton);
}

void TFMain::BuildCornerButtons() {
    const auto corner = [&](const char* name, const char* picture, const QString& text, int left) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        // A picture without a caption: its text for the pointer and the screen reader.
        button->setAccessibleName(text);
        button->setToolTip(text);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(16, 16));
        FormAnchors->Place(button, QRect(left, 360, 23, 22), akRight | akBottom);
        return button;
    };
    SpeedButton1 = corner("SpeedButton1", ":/pictures/about.png", "About", 648);
    SpeedButton2 = corner("SpeedButton2", ":/pictures/bugreport.png", "Report a bug", 624);
}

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

void TFMain::Wire() {
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // The selection, not the current node: a mouse press makes the node current
    // before it selects it, and the handler reads the selection.
    connect(TreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TreeView1Change(); });
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (ListBox1->ItemIndex() >= 0) ListBox1Click();
    });
    connect(ListBox2->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (ListBox2->ItemIndex() >= 0) ListBox2Click();
    });
    SEdit->installEventFilter(this);
    connect(SButton, &QPushButton::clicked, this, [this] { SButtonClick(); });
    connect(SSaveAction, &QAction::triggered, this, [this] { SListBoxSaveClick(); });
    connect(RRadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RRadioButton1Click();
    });
    connect(RRadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RRadioButton2Click();
    });
    connect(RButton, &QPushButton::clicked, this, [this] { RButtonClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SEdit && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        SEditKeyUp(key->key(), key->modifiers(), key->isAutoRepeat());
    }
    return QWidget::eventFilter(watched, event);
}

void TFMain::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

QSize TFMain::OuterSize() const {
    return size() + QSize(FrameWidth, FrameHeight);
}

QSize TFMain::ScreenClientArea() const {
    const QScreen* shown = screen();
    if (!shown) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return (shown->availableGeometry().size() - QSize(FrameWidth, FrameHeight)).expandedTo(QSize(1, 1));
}

void TFMain::SetOuterSize(int width, int height) {
    // Stored sizes may be anything: they are held between the minimum and
    // what the screen offers (a window larger than the screen would need a
    // buffer of gigabytes and never show).
    const QSize screenArea = ScreenClientArea();
    const auto client = [](int outer, int frame, int least, int most) {
        const long long inner = static_cast<long long>(outer) - frame;
        return static_cast<int>(std::clamp<long long>(inner, least, std::max(least, most)));
    };
    resize(client(width, FrameWidth, minimumWidth(), screenArea.width()),
           client(height, FrameHeight, minimumHeight(), screenArea.height()));
}

void TFMain::FormCreate() {
    UsageCount = 0;
    TRegistry registry;
    if (!registry.OpenKey()) return;
    if (registry.ValueExists("usage")) UsageCount = registry.ReadInteger("usage");
    // The count stops at its largest value rather than wrap around.
    if (UsageCount < std::numeric_limits<std::int32_t>::max()) ++UsageCount;
    registry.WriteInteger("usage", UsageCount);
    if (registry.ValueExists("height")) SetOuterSize(OuterSize().width(), registry.ReadInteger("height"));
    if (registry.ValueExists("width")) SetOuterSize(registry.ReadInteger("width"), OuterSize().height());
    if (registry.ValueExists("splitpos")) GrabBar1->SetLeft(registry.ReadInteger("splitpos"));
}

void TFMain::FormClose() {
    TRegistry registry;
    if (!registry.OpenKey()) return;
    const QSize outer = OuterSize();
    registry.WriteInteger("height", outer.height());
    registry.WriteInteger("width", outer.width());
    registry.WriteInteger("splitpos", GrabBar1->Left());
}
