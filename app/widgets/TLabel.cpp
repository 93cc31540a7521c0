// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/TLabel.h"
#include "app/widgets/AccessibilityEvents.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

#include <algorithm>

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    SetTransparent(false);
}

void TLabel::SetCaption(const QString& caption) {
    if (caption == Text) return;
    Text = caption;
    if (AutoSize) resize(sizeHint());
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    TellAccessibility(changed);
}

QString TLabel::ShownText() const {
    if (!ShowAccelChar) return Text;
    QString shown;
    shown.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&' && ++i == Text.size()) break;
        shown += Text[i];
    }
    return shown;
}

QString TLabel::SpokenText() const {
    if (!SaysEnabled) return ShownText();
    return ShownText() + (isEnabled() ? QStringLiteral(": yes") : QStringLiteral(": no"));
}

void TLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (SaysEnabled && event->type() == QEvent::EnabledChange) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        TellAccessibility(changed);
    }
}

void TLabel::SetTransparent(bool transparent) {
    // An opaque label clears its box in the window colour, like the designer's labels.
    setAutoFillBackground(!transparent);
}

void TLabel::SetBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    if (AutoSize) resize(sizeHint());
}

int TLabel::TextFlags() const {
    int flags = Qt::AlignLeft | Qt::AlignTop;
    // Without the mnemonic flag the painter shows every "&" as it is.
    if (ShowAccelChar) flags |= Qt::TextShowMnemonic;
    if (WordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

QSize TLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, 10000, 10000), TextFlags() & ~Qt::TextWordWrap, Text);
    return QSize(bounds.width(), std::max(bounds.height(), metrics.height()));
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(rect());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (!isEnabled()) {
        // The engraved look of a greyed label: a light copy one pixel down and right.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(rect().translated(1, 1), TextFlags(), Text);
    }
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.drawText(rect(), TextFlags(), Text);
}
