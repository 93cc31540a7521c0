// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// A read-only tree view over the catalogue's tree model.
#include "app/controls/TCatalogueTreeModel.h"

#include <QTreeView>

class TTreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit TTreeView(QWidget* parent = nullptr);

    TCatalogueTreeModel& Items() { return *Model; }
    const TCatalogueTreeModel& Items() const { return *Model; }

  private:
    TCatalogueTreeModel* Model;
};
