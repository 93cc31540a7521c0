// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The program's own modal message boxes: a text, a caption and one OK
// button, or a question with Yes and No.
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

void ShowMessageBox(QWidget* owner, const QString& caption, const QString& text,
                    QMessageBox::Icon icon = QMessageBox::NoIcon);

// Yes and No, No the default; true for Yes.
bool AskMessageBox(QWidget* owner, const QString& caption, const QString& text);

// Tests look at the box instead of closing it: while set, the box is built
// as it would be shown and handed to the function, and not shown (a
// question is then answered No: nothing is done on nobody's word).
using TMessageBoxRecorder = std::function<void(const QMessageBox& box)>;
void SetMessageBoxRecorder(TMessageBoxRecorder recorder);
