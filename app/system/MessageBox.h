// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The program's own modal message boxes: a text, a caption and one OK button.
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

void ShowMessageBox(QWidget* owner, const QString& caption, const QString& text,
                    QMessageBox::Icon icon = QMessageBox::NoIcon);

// Tests look at the box instead of closing it: while set, the box is built
// as it would be shown and handed to the function, and not shown.
using TMessageBoxRecorder = std::function<void(const QMessageBox& box)>;
void SetMessageBoxRecorder(TMessageBoxRecorder recorder);
