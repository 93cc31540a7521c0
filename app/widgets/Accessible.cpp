// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "app/widgets/Accessible.h"

#include "app/widgets/TImage.h"
#include "app/widgets/TLabel.h"
#include "app/widgets/TLinkLabel.h"

#include <QAccessibleWidget>

namespace {

class TLabelAccessible : public QAccessibleWidget {
  public:
    TLabelAccessible(TLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<const TLabel*>(widget())->ShownText();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

QAccessibleInterface* ControlsAccessibleFactory(const QString& className, QObject* object) {
    // Asked once per class of the object's class chain, the most derived first.
    if (className == QLatin1String("TLinkLabel"))
        return new TLabelAccessible(static_cast<TLinkLabel*>(object), QAccessible::Link);
    if (className == QLatin1String("TLabel"))
        return new TLabelAccessible(static_cast<TLabel*>(object), QAccessible::StaticText);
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
