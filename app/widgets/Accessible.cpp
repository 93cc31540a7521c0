// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/Accessible.h"

#include "app/widgets/TAnnouncement.h"
#include "app/widgets/TGrabBar.h"
#include "app/widgets/TImage.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TLinkLabel.h"

#include <QAccessibleWidget>

namespace {

class TLabelAccessible : public QAccessibleWidget {
  public:
    TLabelAccessible(TLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<const TLabel*>(widget())->SpokenText();
        return QAccessibleWidget::text(kind);
    }
};

class TAnnouncementAccessible : public QAccessibleWidget {
  public:
    explicit TAnnouncementAccessible(TAnnouncement* line)
        : QAccessibleWidget(line, QAccessible::Notification) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<const TAnnouncement*>(widget())->Text();
        return QAccessibleWidget::text(kind);
    }
};

// The splitter bar reads as a split pane whose value is its position, in
// pixels from the page's left edge, as the keys move it.
class TGrabBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    TGrabBarAccessible(QSplitterHandle* handle, TGrabBar* bar)
        : QAccessibleWidget(handle, QAccessible::Splitter), Bar(bar) {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return Bar->Left(); }
    void setCurrentValue(const QVariant& value) override { Bar->MoveTo(value.toInt()); }
    QVariant maximumValue() const override { return Bar->MaximumLeft(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return TGrabBar::KeyStep; }

  private:
    TGrabBar* Bar;
};

} // namespace

QAccessibleInterface* ControlsAccessibleFactory(const QString& className, QObject* object) {
    // Asked once per class of the object's class chain, the most derived first.
    if (className == QLatin1String("TLinkLabel"))
        return new TLabelAccessible(static_cast<TLinkLabel*>(object), QAccessible::Link);
    if (className == QLatin1String("TLabel"))
        return new TLabelAccessible(static_cast<TLabel*>(object), QAccessible::StaticText);
    if (className == QLatin1String("TAnnouncement"))
        return new TAnnouncementAccessible(static_cast<TAnnouncement*>(object));
    if (className == QLatin1String("QSplitterHandle"))
        if (auto* bar = qobject_cast<TGrabBar*>(object->parent()))
            return new TGrabBarAccessible(static_cast<QSplitterHandle*>(object), bar);
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(static_cast<TImage*>(object), QAccessible::Graphic);
    // A window made straight from a plain widget (the main and the loading
    // window) is a window, not a filler; dialogs bring their own role.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && className == QLatin1String(object->metaObject()->className()) &&
        object->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}
