// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#pragma once
// What the save dialog's file types write (app/system/TSaveDialog.h's
// Filter, in its order): the first the HTML report, the others data.
#include "report/ExportOptions.h"

#include <iterator>
#include <optional>

// The export format of a file type (from 1); none for the HTML report.
inline std::optional<TExportFormat> ExportFormatOfType(int type) {
    static constexpr TExportFormat DataTypes[] = {TExportFormat::Csv, TExportFormat::Json,
                                                  TExportFormat::Xlsx};
    if (type < 2 || type > 1 + static_cast<int>(std::size(DataTypes))) return std::nullopt;
    return DataTypes[type - 2];
}
