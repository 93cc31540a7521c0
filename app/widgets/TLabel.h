// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A text label as the window designer knows it: a caption that may use the
// "&" accelerator convention (a single "&" is hidden and underlines the next
// character, "&&" shows one "&"), optional word wrap, optional auto-size, a
// greyed look when disabled, and no background of its own when transparent.
// The text is cut at the label's box. Assistive technology reads it as
// static text: the text as shown, kept current.
#include <QWidget>

class TLabel : public QWidget {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent = nullptr);

    const QString& Caption() const { return Text; }
    void SetCaption(const QString& caption);
    // The caption as it reads on screen: with the convention on, a single "&"
    // is dropped and "&&" reads as one "&".
    QString ShownText() const;
    // What a screen reader says of it: the shown text, and for a label whose
    // greyed look tells a yes or no, that too ("Single: no").
    QString SpokenText() const;
    bool SaysEnabled = false;

    bool ShowAccelChar = true;
    bool WordWrap = false;
    // Auto-size labels take the size of their text whenever it changes.
    bool AutoSize = false;
    void SetTransparent(bool transparent);
    void SetBold(bool bold);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int TextFlags() const;
    QString Text;
};
