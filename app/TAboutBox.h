// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// The About box: the program's icon, its name (the application title), the
// version and copyright of the running executable's version block, the
// contact mail link and the web page. Its labels are filled once, here.
#include <QDialog>

class QFrame;
class QPushButton;
class TImage;
class TLabel;
class TLinkLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 298;
    static constexpr int ClientHeight = 213;
    // The fixed dialog frame the design assumed, for the outer size.
    static constexpr int FrameWidth = 6;
    static constexpr int FrameHeight = 25;

    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    TImage* ProgramIcon;
    TLabel* ProductName;
    TLabel* Version;
    TLabel* Copyright;
    TLinkLabel* email2;
    QPushButton* OKButton;
    TLabel* email1;
    TLabel* url1;
    TLinkLabel* url2;

    void email2Click();
    void url2Click();

    // The outer size: the client area and the designed frame.
    QSize OuterSize() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TAboutBox* AboutBox;
