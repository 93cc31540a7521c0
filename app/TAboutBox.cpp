// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/TAboutBox.h"

#include "ApplicationIcon.h"
#include "app/AboutSettings.h"
#include "app/system/AnsiQString.h"
#include "app/system/FilePath.h"
#include "app/system/Shell.h"
#include "app/system/TApplication.h"
#include "app/widgets/TImage.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TLinkLabel.h"
#include "app/widgets/WindowFont.h"
#include "platform/version/TVersion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

TAboutBox* AboutBox = nullptr;

namespace {

template <class TControl>
TControl* Make(QWidget* parent, const char* name, const QString& caption, QPoint at) {
    auto* label = new TControl(parent);
    label->setObjectName(name);
    label->AutoSize = true;
    label->SetCaption(caption);
    label->move(at);
    label->resize(label->sizeHint());
    return label;
}

TLinkLabel* MakeLink(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* link = new TLinkLabel(parent);
    link->setObjectName(name);
    link->SetCaption(caption);
    // The designed box, or as wide as the text where the font standing in
    // for the designed one is wider, up to the panel's bevel: the address
    // shows whole.
    const int room = parent->width() - parent->contentsMargins().right() - place.left();
    link->setGeometry(QRect(place.topLeft(), QSize(std::clamp(link->sizeHint().width(), place.width(),
                                                              std::max(place.width(), room)),
                                                   place.height())));
    return link;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    // A fixed dialog frame: no resizing, no minimise or maximise, no help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(WindowFont());

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(8, 8, 281, 161);

    ProgramIcon = new TImage(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->move(32, 16);
    // It takes the size of its picture, which is the icon drawn at 32 x 32.
    ProgramIcon->SetPicture(ApplicationIcon().pixmap(QSize(32, 32)));
    ProgramIcon->resize(ProgramIcon->Picture().isNull() ? QSize(32, 32) : ProgramIcon->Picture().size());

    ProductName = Make<TLabel>(Panel1, "ProductName", ApplicationTitle(), {88, 16});

    const TVersion version(FilePathBytes(QCoreApplication::applicationFilePath()));
    Version = Make<TLabel>(Panel1, "Version", QString::fromStdString(VersionText(version)), {88, 40});
    Copyright = Make<TLabel>(Panel1, "Copyright", ToQString(version.LegalCopyright), {8, 80});

    email2 = MakeLink(Panel1, "email2", ContactAddress, QRect(56, 104, 133, 13));
    email2->WordWrap = true;
    connect(email2, &TLinkLabel::Click, this, [this] { email2Click(); });

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    email1 = Make<TLabel>(Panel1, "email1", "E-mail", {8, 104});
    url1 = Make<TLabel>(Panel1, "url1", "URL", {8, 128});
    url2 = MakeLink(Panel1, "url2", WebAddressShown, QRect(56, 128, 146, 13));
    connect(url2, &TLinkLabel::Click, this, [this] { url2Click(); });
    // The links by Tab, in reading order, then OK, which has the focus first.
    setTabOrder(email2, url2);
    setTabOrder(url2, OKButton);
    OKButton->setFocus();
}

void TAboutBox::email2Click() {
    ShellOpen(QString("mailto:") + ContactAddress + "?subject=Burned");
}

void TAboutBox::url2Click() {
    ShellOpen(WebPage);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button, so Escape does not close it; OK, Enter
    // and the close box do.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

QSize TAboutBox::OuterSize() const {
    return size() + QSize(FrameWidth, FrameHeight);
}
