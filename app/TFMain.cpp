// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/TFMain.h"

#include "app/models/ArtistTrackOrders.h"

#include "app/system/TApplication.h"
#include "app/system/TRegistry.h"
#include "app/widgets/TAnchors.h"
#include "app/widgets/TGrabBar.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/WindowFont.h"

#include <QCloseEvent>
#include <QScreen>
#include <QStringList>
#include <QTabWidget>

#include <algorithm>
#include <limits>
#include <optional>

TFMain* FMain = nullptr;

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
    BuildOpening();
    // Connected once every page is in: adding the first page makes it current.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    RunGuarded([this] { FormCreate(); });
}

TFMain::~TFMain() {
    if (FMain == this) FMain = nullptr;
    // The child views outlive the members; none may be left reading the
    // catalogue (an assistive client may still ask them while they go).
    if (Catalogue) ReleaseCatalogueViews();
}

TLabel* TFMain::NewLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new TLabel(parent);
    // The style draws the pages' background itself; a label there must not cover it.
    if (parent != this) label->SetTransparent(true);
    label->setObjectName(name);
    label->SetCaption(caption);
    return label;
}

QWidget* TFMain::NewPage(const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    PageControl1->addTab(page, caption);
    return page;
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
    // A value that is not a number is passed over and the others still
    // count; one box says which and what happens now, and a sound value
    // replaces it (the count at once, the sizes at the close), so that the
    // box does not come back at every start.
    QStringList damaged;
    const auto read = [&](const char* name, const char* outcome) -> std::optional<std::int32_t> {
        if (!registry.ValueExists(name)) return std::nullopt;
        const auto value = registry.ReadInteger(name);
        if (!value) damaged << QString("\"%1\" is not a valid number, so %2").arg(name, outcome);
        return value;
    };
    if (const auto usage = read("usage", "the start count begins again at 1")) UsageCount = *usage;
    // The count stops at its largest value rather than wrap around.
    if (UsageCount < std::numeric_limits<std::int32_t>::max()) ++UsageCount;
    registry.WriteInteger("usage", UsageCount);
    if (const auto height = read("height", "the window keeps its designed height"))
        SetOuterSize(OuterSize().width(), *height);
    if (const auto width = read("width", "the window keeps its designed width"))
        SetOuterSize(*width, OuterSize().height());
    if (const auto left = read("splitpos", "the splitter stays at its designed place"))
        GrabBar1->SetLeft(*left);
    if (!damaged.isEmpty())
        throw ERegistryException(("Damaged settings in " + registry.Location() + ": " + damaged.join("; ") +
                                  ". Sound values replace them when the window closes.")
                                     .toLocal8Bit()
                                     .toStdString());
}

void TFMain::FormClose() {
    TRegistry registry;
    if (!registry.OpenKey()) return;
    const QSize outer = OuterSize();
    registry.WriteInteger("height", outer.height());
    registry.WriteInteger("width", outer.width());
    registry.WriteInteger("splitpos", GrabBar1->Left());
}
