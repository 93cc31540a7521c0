// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The viewer driven as a person drives it, for the tests and the screenshot
// program: Qt's test events where a person clicks.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

// Real mouse input where a person clicks: on the view's viewport at the
// item's visual rectangle, on a tab, on a button's face.
inline void ClickItem(QAbstractItemView& view, const QModelIndex& index,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
}
inline void ClickRow(QAbstractItemView& view, int row) {
    ClickItem(view, view.model()->index(row, 0));
}
// The node's expand arrow, in the indentation left of its text.
inline void ClickExpander(QTreeView& tree, const QModelIndex& index) {
    tree.scrollTo(index);
    const QRect item = tree.visualRect(index);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(item.left() - tree.indentation() / 2, item.center().y()));
}
inline void ClickTab(QTabWidget& pages, QWidget* page) {
    QTabBar* tabs = pages.tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(pages.indexOf(page)).center());
}
inline void ClickButton(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, button.rect().center());
}
